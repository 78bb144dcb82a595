#include "VarNumber.h"

#include <charconv>
#include <optional>

namespace
{
constexpr int frameworkExactDigits = 18; // the framework reads no more digits than these

bool isDigit (char c) noexcept
{
    return c >= '0' && c <= '9';
}

// Text of the form -?digits(.digits)? with at most as many significant digits
// as the framework reads exactly, and some digit that the framework keeps
// (its reading of "-0" is +0); otherwise nothing.
std::optional<double> plainDecimal (const char* text, std::size_t length) noexcept
{
    const char* const end = text + length;
    const char* position = text;

    if (position != end && *position == '-')
        ++position;

    const char* const integerStart = position;
    int significantDigits = 0;
    bool anyKept = false;

    for (; position != end && isDigit (*position); ++position)
        if (significantDigits > 0 || *position != '0')
            ++significantDigits;

    if (position == integerStart)
        return std::nullopt;

    anyKept = significantDigits > 0;

    if (position != end && *position == '.')
    {
        const char* const fractionStart = ++position;

        for (; position != end && isDigit (*position); ++position)
            ++significantDigits;

        if (position == fractionStart)
            return std::nullopt;

        anyKept = true;
    }

    if (position != end || !anyKept || significantDigits > frameworkExactDigits)
        return std::nullopt;

    double result = 0.0;
    const auto [last, error] = std::from_chars (text, end, result);

    if (error != std::errc() || last != end)
        return std::nullopt;

    return result;
}
} // namespace

namespace VarNumber
{
double toDouble (const juce::var& value)
{
    if (value.isString())
    {
        const auto text = value.toString();
        const auto* bytes = text.toRawUTF8();

        if (const auto number = plainDecimal (bytes, text.getNumBytesAsUTF8()))
            return *number;
    }

    return static_cast<double> (value);
}
} // namespace VarNumber
