/*
 * Converts by pointer and length, so a slice of a larger buffer works too.
 */
#include "Utf8.h"

namespace holidays {

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace holidays
