#pragma once

#include <QString>

#include <string_view>

namespace holidays {

// The library's text, UTF-8 of a given length (not necessarily ending in a NUL), as Qt's.
QString FromUtf8(std::string_view text);

} // namespace holidays
