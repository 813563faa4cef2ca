#pragma once

// What the command line says when it refuses something: one line on standard error each time.

#include <holidaycal/Export.h>

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
} // namespace CLI

namespace holidaycal::cli {

// Writes "holidaycal: message" as one line whatever the message quotes: control characters,
// invisible formatting characters and bytes that are no well-formed UTF-8 as "\x1b" escapes, so
// that a terminal shows them and obeys none. Every message opens alike, in lower case ("unknown
// region", "cannot write"), whether the library or the program wrote it; an abbreviation's
// capitals ("ICU") stay.
void Report(std::ostream& err, std::string_view message);

// For arguments the options did not take: the first that looks like an option ("--contry", "-x",
// not "-1"), named with the nearest option `app` or its option groups have ("unknown option
// \"--contry\": did you mean --country? (holidaycal --help lists the options)"); empty when none
// looks like one.
std::string UnknownOption(const CLI::App& app, const std::vector<std::string>& extras);

// What a format without answers (iCalendar) is told, after "... have no ": "iCalendar form: use
// text, csv or json", the formats that have them named from the format list.
std::string NoAnswers(TExportFormat format);

} // namespace holidaycal::cli
