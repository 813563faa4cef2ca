#pragma once

// What toml++ 3.3 (Debian 12) is given: ASCII alone. It reaches undefined behaviour when it asks
// whether a character beyond ASCII is whitespace, so the text it reads holds none. Not installed;
// goes with the first toml++ that classifies such characters soundly.

#include <string>
#include <string_view>

namespace holidaycal::detail {

// The text with the same meaning and the same lines in ASCII: each character beyond ASCII in a
// basic string as an escape ("Caf\u00E9"), a literal string that holds one as a basic string, one
// in a comment as "?"; a leading byte-order mark dropped. Throws EParseError "NAME:LINE: ..." for
// such a character anywhere else (TOML allows none there), for bytes that are no UTF-8, and for a
// backslash before one (TOML has no such escape).
std::string AsciiForTheParser(std::string_view text, std::string_view name);

} // namespace holidaycal::detail
