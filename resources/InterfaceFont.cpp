/*
 * Hands out the embedded font file's bytes and its length as a size_t.
 */
#include "InterfaceFont.h"

#include "InterfaceFontData.h"

namespace InterfaceFont
{
const void* data() noexcept
{
    return InterfaceFontData::OpenSansRegular_ttf;
}

size_t size() noexcept
{
    return static_cast<size_t> (InterfaceFontData::OpenSansRegular_ttfSize);
}
} // namespace InterfaceFont
