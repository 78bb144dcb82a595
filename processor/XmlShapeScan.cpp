#include "XmlShapeScan.h"

#include <algorithm>
#include <cctype>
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

bool equalsIgnoringCase (const char* position, const char* end, const char* lowerCaseLiteral) noexcept
{
    const auto length = std::strlen (lowerCaseLiteral);

    if (static_cast<std::size_t> (end - position) < length)
        return false;

    for (std::size_t i = 0; i < length; ++i)
        if (std::tolower (static_cast<unsigned char> (position[i])) != lowerCaseLiteral[i])
            return false;

    return true;
}

// Digits of the kind the predicate takes, from 1 to `maximum` of them, then ';'.
template <typename IsDigit>
bool digitsThenSemicolon (const char* position, const char* end, int maximum, IsDigit isDigit) noexcept
{
    int count = 0;

    for (; position != end && isDigit (static_cast<unsigned char> (*position)); ++position)
        if (++count > maximum)
            return false;

    return count > 0 && position != end && *position == ';';
}

// Whether what follows a '&' is a reference the parser reads as one character:
// one of the five named ones, or a well-formed numeric one.
bool isCharacterReference (const char* position, const char* end) noexcept
{
    for (const auto* name : { "amp;", "lt;", "gt;", "quot;", "apos;" })
        if (equalsIgnoringCase (position, end, name))
            return true;

    if (position == end || *position != '#')
        return false;

    ++position;

    if (position != end && (*position == 'x' || *position == 'X'))
        return digitsThenSemicolon (position + 1, end, 8, [] (int c) { return std::isxdigit (c) != 0; });

    return digitsThenSemicolon (position, end, 12, [] (int c) { return std::isdigit (c) != 0; });
}

// The parser reads any other '&' as a reference to an entity whose name it
// takes as the entity's text and parses again, and a numeric reference that
// does not end where it should eats what follows it, a closing quote or the
// end of the text, and reads on beyond it: no '&' may start anything else.
bool referencesAreCharacters (const char* begin, const char* end) noexcept
{
    for (const auto* ampersand = std::find (begin, end, '&'); ampersand != end;
         ampersand = std::find (ampersand + 1, end, '&'))
        if (!isCharacterReference (ampersand + 1, end))
            return false;

    return true;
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

    for (;;)
    {
        // Text, and below tags: comments, sections and instructions hold
        // no references.
        const auto* const next = std::find (position, end, '<');

        if (!referencesAreCharacters (position, next))
            return false;

        if (next == end)
            break;

        const auto* const construct = next;

        if (startsWith (construct, end, "<!--"))
        {
            position = skipPast (construct + 4, end, "-->");
        }
        else if (startsWith (construct, end, "<![CDATA["))
        {
            position = skipPast (construct + 9, end, "]]>");
        }
        else if (startsWith (construct, end, "<!"))
        {
            return false;
        }
        else if (startsWith (construct, end, "<?"))
        {
            position = skipPast (construct + 2, end, "?>");
        }
        else if (startsWith (construct, end, "</"))
        {
            depth = std::max (0, depth - 1);
            position = skipPast (construct + 2, end, ">");

            if (position != nullptr && !referencesAreCharacters (construct, position))
                return false;
        }
        else
        {
            // The framework's parser loops for ever on a processing instruction
            // inside an element that text follows, and after an error in a tag
            // it reads the rest of the tag, quoted values and all, as text: so
            // no "<?" may follow the first tag anywhere. A state document has
            // none; the writer escapes '<' in values.
            if (elements == 0 && std::search (construct, end, processingInstruction, processingInstruction + 2) != end)
                return false;

            bool selfClosing = false;
            position = skipStartTag (construct, end, attributes, selfClosing);

            if (++elements > limits.maximumElements || attributes > limits.maximumAttributes
                || (!selfClosing && ++depth > limits.maximumDepth))
                return false;

            if (position != nullptr && !referencesAreCharacters (construct, position))
                return false;
        }

        if (position == nullptr)
            return false;
    }

    return depth == 0;
}
