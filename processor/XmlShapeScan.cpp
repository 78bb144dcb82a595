#include "XmlShapeScan.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr const char* processingInstruction = "<?";

bool startsWith (const char* position, const char* end, const char* literal) noexcept
{
    const auto length = std::strlen (literal);
    return static_cast<std::size_t> (end - position) >= length && std::memcmp (position, literal, length) == 0;
}

// The position after the terminator, or nothing when the text ends before it.
const char* skipPast (const char* position, const char* end, const char* terminator) noexcept
{
    const auto* terminatorEnd = terminator + std::strlen (terminator);
    const auto* found = std::search (position, end, terminator, terminatorEnd);
    return found == end ? nullptr : found + (terminatorEnd - terminator);
}

// The position after the closing '>' of the start tag at `position`, counting
// its attributes; nothing when the text ends inside the tag.
const char* skipStartTag (const char* position, const char* end, int& attributes, bool& selfClosing) noexcept
{
    // Every attribute has its '='; quoted values may hold '=', '/' and '>'.
    char quote = 0;

    for (const char* cursor = position + 1; cursor < end; ++cursor)
    {
        const char c = *cursor;

        if (quote != 0)
        {
            if (c == quote)
                quote = 0;
        }
        else if (c == '"' || c == '\'')
        {
            quote = c;
        }
        else if (c == '=')
        {
            ++attributes;
        }
        else if (c == '>')
        {
            selfClosing = cursor[-1] == '/';
            return cursor + 1;
        }
    }

    return nullptr;
}
} // namespace

bool xmlShapeIsWithin (const char* text, std::size_t length, const XmlShapeLimits& limits) noexcept
{
    const char* position = text;
    const char* const end = text + length;
    int depth = 0;
    int elements = 0;
    int attributes = 0;

    while ((position = std::find (position, end, '<')) != end)
    {
        if (startsWith (position, end, "<!--"))
        {
            position = skipPast (position + 4, end, "-->");
        }
        else if (startsWith (position, end, "<![CDATA["))
        {
            position = skipPast (position + 9, end, "]]>");
        }
        else if (startsWith (position, end, "<!"))
        {
            return false;
        }
        else if (startsWith (position, end, "<?"))
        {
            position = skipPast (position + 2, end, "?>");
        }
        else if (startsWith (position, end, "</"))
        {
            depth = std::max (0, depth - 1);
            position = skipPast (position + 2, end, ">");
        }
        else
        {
            // The framework's parser loops for ever on a processing instruction
            // inside an element that text follows, and after an error in a tag
            // it reads the rest of the tag, quoted values and all, as text: so
            // no "<?" may follow the first tag anywhere. A state document has
            // none; the writer escapes '<' in values.
            if (elements == 0 && std::search (position, end, processingInstruction, processingInstruction + 2) != end)
                return false;

            bool selfClosing = false;
            position = skipStartTag (position, end, attributes, selfClosing);

            if (++elements > limits.maximumElements || attributes > limits.maximumAttributes
                || (!selfClosing && ++depth > limits.maximumDepth))
                return false;
        }

        if (position == nullptr)
            return false;
    }

    return depth == 0;
}
