#pragma once

// The command line's options as CLI11 takes them, and the checked request they make.

#include "Cli.h"
#include "Request.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
} // namespace CLI

namespace holidaycal::cli {

// The arguments as given, before they are checked. An option whose presence matters beside its
// value is optional: given empty, it is an empty value.
struct TArguments
{
    // Every positional argument: CLI11 2.1 takes an empty one it cannot place for the name of an
    // option group, and loops. The first is the years; CheckArguments refuses the rest.
    std::vector<std::string> Positionals;
    std::string Years, Country, Region, Format, From;
    std::optional<std::string> Output, On, Workday, LongWeekends, Weekend, Kinds, Explain, Calendar;
    std::vector<std::string> Workdays, AddWorkdays, DaysOff, Closed;
    bool English = false, Law = false, Fixed = false, ListRegions = false, Sundays = false,
         Next = false;
};

// The options on `app`, in groups for the help, their values landing in `a`; what excludes what.
// The help's lists (countries, formats, kinds) come from the calendar's and the exporters' own.
// Without `workingDays` the working-day options are left out: for arguments that name none of
// them (ListingOnly), which then read alike, the help and every message the same.
void DefineOptions(CLI::App& app, TArguments& a, bool workingDays = true);

// Whether the arguments name no option but those of a listing (ListingOptionNames, a short one
// perhaps with its value joined, a long one with "=value"), --help among the others.
bool ListingOnly(std::span<const std::string> args);
std::span<const std::string_view> ListingOptionNames();

// The line the help opens with, made only when the help is shown.
std::string Description();

// Checks every argument before anything is written, in the order their messages come: throws
// EBadInput with the message, or the library's exception (an unknown region, a file unread).
TRequest CheckArguments(TArguments a, const TEnvironment& environment);

} // namespace holidaycal::cli
