#pragma once

#include <cstddef>

// The one TrueType file every interface typeface is made from (Open Sans
// Regular from Debian's fonts-open-sans, Apache-2.0; the notice is in
// docs/licences), embedded at build time.
namespace InterfaceFont
{
const void* data() noexcept;
size_t size() noexcept;
} // namespace InterfaceFont
