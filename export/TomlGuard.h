#pragma once

// What toml++ 3.3 (Debian 12) must not be given: text on which it reaches undefined behaviour.
// Not installed; goes with the first toml++ that handles such text itself.

#include <string_view>

namespace holidaycal::detail {

// Throws EParseError "NAME:LINE: a character beyond ASCII outside a string or comment, where TOML
// allows none" for text that would take the parser where it is undefined.
void RefuseWhatTheParserMisreads(std::string_view text, std::string_view name);

} // namespace holidaycal::detail
