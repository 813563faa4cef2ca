#pragma once

// The command-line program as a function, so tests and fuzzers run it in process.

#include <holidaycal/DateOps.h>

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace holidaycal::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitNoHoliday = 1; // --on: the date is no holiday; --next: none is left
inline constexpr int kExitBadInput = 2;
inline constexpr int kExitClosedPipe = 141; // as a shell reports a process killed by SIGPIPE

struct TEnvironment
{
    // The day the year, --next and --from default to; none: the local date, read only when one
    // of them needs it (reading the time zone costs a run that names its year).
    std::optional<TDateTime> Today;
    std::string Locale; // the user's POSIX locale ("de_DE.UTF-8"), which gives the country
};

// The user's locale as LC_ALL, else LC_TIME, else LANG name it; today left to the clock.
TEnvironment CurrentEnvironment();

// Runs `holidaycal args...` (args without the program name). Output goes to `out`, or with -o to
// that file, which is written completely or not at all; every failure is one line on `err` and
// exit status kExitBadInput, with nothing written to `out`. `--next` with no holiday left says so
// on `err` and returns kExitNoHoliday. Runs may not overlap on several threads (CLI11 and the
// process-wide date settings).
int Run(std::span<const std::string> args, std::ostream& out, std::ostream& err,
    const TEnvironment& environment);

} // namespace holidaycal::cli
