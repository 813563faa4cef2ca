/*
 * Turns the words of the command line into a checked TRequest. ListingOnly looks at the raw words
 * and tells whether DefineOptions can build its table without the working-day options.
 * DefineOptions binds the options to the fields of a TArguments, mostly as plain text, and leaves
 * conflicts between options to CLI11. Once parsing has filled those fields, CheckArguments reads
 * the text with the Parse helpers, merges in a work calendar file, settles the mode and refuses
 * what does not fit it. Bad input leaves as an exception with a message for the user, EBadInput
 * where the check is made here.
 */
#include "Arguments.h"

#include "Messages.h"

#include <holidaycal/Export.h>
#include <holidaycal/TextForms.h>
#include <holidaycal/WorkCalendarFile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>

namespace holidaycal::cli {
namespace {

// The two literals are joined by the compiler, so HOLIDAYCAL_VERSION has to be defined as a quoted
// string, not as bare digits.
constexpr const char* kVersion = "holidaycal " HOLIDAYCAL_VERSION;

// A raw string: line breaks and column spacing reach the terminal as they stand here. It ends with
// a line break, and the footer adds one more to leave a blank line before the countries.
constexpr const char* kExamples = R"(Examples:
  holidaycal 2026 -c DK                  Denmark's holidays of 2026 by today's law, one a line
  holidaycal 2026 -c de -r by            the same for Bavaria: Germany's and the state's own
  holidaycal 2026 -c se --kinds all      Sweden's holidays and its eves, half days and bank days
  holidaycal --regions -c us             the US states and territories and their codes
  holidaycal 2025-2027 -c us --format csv -o us.csv
                                         US federal holidays, three years, as CSV
  holidaycal -c Germany -r BE --format ics -o holidays.ics
                                         this year's Berlin holidays for a calendar program
  holidaycal 2012 -c NO --fixed          the designed tables, the same holidays every year
  holidaycal --on 2026-12-25 -c NO && echo holiday
                                         exit status 0 on a holiday, 1 on any other day
  holidaycal --next -c SE --from 2026-12-27
                                         the next Swedish holiday on or after that day
  holidaycal --workdays 2026-01-01 2026-12-31 -c de -r by
                                         Bavaria's working days of 2026 (Monday to Friday)
  holidaycal --add-workdays 2026-05-13 10 -c us -r tx --weekend fri,sat
                                         the date 10 working days on, with a Friday-Saturday weekend
  holidaycal --long-weekends 2026 -c de  Germany's long weekends and bridge days of 2026
  holidaycal --calendar office.toml --workdays 2026-01-01 2026-12-31
                                         the working days of a work calendar file of one's own
  holidaycal --calendar office.toml --explain 2026-12-28
                                         why that day is a working day or a day off
  holidaycal --days-off 2027 -c de -r DE-BY-KATH --kinds all
                                         the days a Munich office is closed in 2027 (Munich is
                                         among Bavaria's Catholic communities, DE-BY-KATH)
  holidaycal feeds --out feeds --base-url https://example.org/holidays
                                         every feed to subscribe to, with index.html and feeds.json
                                         (holidaycal feeds --help)
  holidaycal serve                       the same feeds over HTTP on 127.0.0.1:8080
                                         (holidaycal serve --help)
)";

// Last piece of the footer, hence no line break at its end.
constexpr const char* kStatuses =
    R"(Exit status: 0 done, 1 --on or --next found no holiday or --workday or --explain a day off,
2 bad input or output (one line on stderr), 141 standard output was closed early (as by SIGPIPE).)";

// The options' help without CLI11's lists of what excludes what, which the groups say once.
class THelpFormatter : public CLI::Formatter
{
public:
    std::string make_option_opts(const CLI::Option* option) const override
    {
        // A flag has type size 0 in CLI11 and shows its name alone; an option with a value shows
        // its type name after a space, as in "--country CODE".
        if (option->get_type_size() == 0 || option->get_type_name().empty())
            return {};
        return " " + option->get_type_name();
    }
    // One year or range, though the positional takes every word (see TArguments).
    std::string make_usage(const CLI::App* app, std::string name) const override
    {
        // CLI11 writes the line first and only the one placeholder is changed after that. The 10
        // below is the length of "[years...]" and must change with it; where the placeholder is
        // absent, the line stays as CLI11 made it.
        std::string usage = CLI::Formatter::make_usage(app, std::move(name));
        if (const std::size_t at = usage.find("[years...]"); at != std::string::npos)
            usage.replace(at, 10, "[years]");
        return usage;
    }
};

// A paragraph of the help's footer in lines of at most 94 characters, as the lines around it.
std::string Wrapped(const std::string& paragraph)
{
    // Words are added to a line as long as they fit, the joining space counted: after 90
    // characters a word of 3 still fits (94), one of 4 starts a new line (95). Words are not
    // split, so one longer than the width gets a line to itself.
    constexpr std::size_t kWidth = 94;
    std::string text, line;
    std::size_t from = 0;
    while (from < paragraph.size()) {
        std::size_t to = paragraph.find(' ', from);
        if (to == std::string::npos)
            to = paragraph.size();
        const std::string_view word = std::string_view(paragraph).substr(from, to - from);
        if (!line.empty() && line.size() + 1 + word.size() > kWidth) {
            text += line + '\n';
            line.clear();
        }
        if (!line.empty())
            line += ' ';
        line += word;
        from = to + 1;
    }
    // The loop writes a line out only when the next word does not fit, so the last one is still
    // held here.
    return text + line + '\n';
}

// "Kinds of days (--kinds):" and a line for each.
std::string KindsHelp()
{
    std::string text = "Kinds of days (--kinds):\n";
    // One index serves both tables, so kKindDefinitions has to keep the order of kKindNames and be
    // at least as long.
    for (std::size_t i = 0; i < kKindNames.size(); ++i) {
        text += "  ";
        text += kKindNames[i];
        // Pads the name to a column of ten. A kind's name may have ten characters at most: the
        // subtraction is unsigned, and a longer name would ask for an enormous string.
        text += std::string(10 - kKindNames[i].size(), ' ');
        text += kKindDefinitions[i];
        text += '\n';
    }
    return text;
}

// Reads "2026" as the range 2026 to 2026 and "2025-2027" as its two ends, both included. What it
// returns lies within 1 to 9999 with From not after To, so callers need no test of their own.
TYearRange ParseYears(const std::string& text)
{
    // The search starts at the second character, so that a leading minus belongs to the number:
    // "-5" is taken as a single year and refused for its range, not split into an empty FROM and a
    // 5.
    const std::size_t dash = text.find('-', 1);
    if (dash == std::string::npos) {
        const auto year = WholeNumberFromText(text);
        // WholeNumberFromText also gives nothing for a whole number too large for it.
        // IsWholeNumberText tells that case from text that is no number, so a year of thirty
        // digits gets the message about 1 to 9999 below.
        if (!year && !IsWholeNumberText(text))
            throw EBadInput("invalid year \"" + text + "\": give YEAR or FROM-TO");
        if (!year || *year < kFirstYear || *year > kLastYear)
            throw EBadInput("invalid year \"" + text + "\": year must be 1 to 9999");
        return {static_cast<std::int32_t>(*year), static_cast<std::int32_t>(*year)};
    }
    const auto from = WholeNumberFromText(std::string_view(text).substr(0, dash));
    const auto to = WholeNumberFromText(std::string_view(text).substr(dash + 1));
    // The missing values are tested first, since the comparisons read both. Checking FROM from
    // below, TO from above and their order is enough to bound both ends.
    if (!from || !to || *from < kFirstYear || *to > kLastYear || *from > *to)
        throw EBadInput(
            "invalid year range \"" + text + "\": give FROM-TO with 1 <= FROM <= TO <= 9999");
    // Both ends are within 1 to 9999 by now, so narrowing to 32 bits loses nothing.
    return {static_cast<std::int32_t>(*from), static_cast<std::int32_t>(*to)};
}

// For options that take one year. It goes through ParseYears and compares the ends, so "2026-2026"
// is accepted as 2026 while "2026-2027" is refused.
int ParseYear(const std::string& text)
{
    const TYearRange range = ParseYears(text);
    if (range.From != range.To)
        throw EBadInput("invalid year \"" + text + "\": give one year");
    return range.From;
}

// Returns a usable date or throws, so the result needs no test. CheckArguments calls it in the
// order in which errors are to be reported.
TDateTime ParseDate(const std::string& text)
{
    if (const auto date = DateFromText(text))
        return *date;
    throw EBadInput(
        "invalid date \"" + text + "\": give YYYY-MM-DD between 0001-01-01 and 9999-12-31");
}

// A whole number of working days, a plus allowed.
std::int64_t ParseCount(const std::string& text)
{
    // Only a plus is cut off here; a minus stays and is read as part of the number. The view
    // points into text, which outlives it.
    const std::string_view digits =
        text.starts_with('+') ? std::string_view(text).substr(1) : std::string_view(text);
    const auto n = WholeNumberFromText(digits);
    // One sign at most: "+-5" is no number.
    if ((!n && !IsWholeNumberText(digits)) || (text.starts_with('+') && digits.starts_with('-')))
        throw EBadInput("invalid number of working days \"" + text + "\": give a whole number");
    // An empty n at this point means a whole number too large to hold, as the test above has dealt
    // with text that is no number. It gets the same answer as a count beyond the calendar, and the
    // test keeps *n from being read when empty.
    if (!n || *n > TWorkCalendar::kMostWorkingDays || *n < -TWorkCalendar::kMostWorkingDays)
        throw EBadInput("invalid number of working days \"" + text
            + "\": out of range, the calendar holds at most "
            + std::to_string(TWorkCalendar::kMostWorkingDays) + " days either way");
    return *n;
}

// Not given: Saturday and Sunday.
TWeekend ParseWeekend(const std::optional<std::string>& text)
{
    // Absent and "none" differ: without the option the default weekend applies, while "none" is
    // text that WeekendFromText has to read.
    if (!text)
        return {};
    if (const auto weekend = WeekendFromText(*text))
        return *weekend;
    throw EBadInput("invalid weekend \"" + *text
        + "\": give days as mon,tue,wed,thu,fri,sat,sun separated by commas, or none");
}

// Not given: public holidays only.
TKinds ParseKinds(const std::optional<std::string>& text)
{
    // This default also stands in for a moment when a work calendar file is given; CheckArguments
    // then puts the file's kinds in its place.
    if (!text)
        return {};
    if (const auto kinds = KindsFromText(*text))
        return *kinds;
    throw EBadInput("invalid kinds \"" + *text + "\": give kinds of days (" + KindNamesText()
        + ") separated by commas, or all");
}

// The territory of a POSIX locale ("de_DE.UTF-8@euro" is DE, "sv_FI" FI) when it is one of the
// countries.
std::optional<TCountryLocale> CountryOfLocale(const std::string& locale)
{
    // Cuts the encoding and the modifier, whichever comes first: "de_DE.UTF-8@euro" becomes
    // "de_DE". With neither mark the whole name is kept.
    const std::string name = locale.substr(0, locale.find_first_of(".@"));
    // Locales such as "C" or "C.UTF-8" have no territory and end here without a country.
    const std::size_t underscore = name.find('_');
    if (underscore == std::string::npos)
        return std::nullopt;
    const std::string territory = name.substr(underscore + 1);
    // CountryFromText also takes English names, as -c does. Only two letters are let through, so
    // that a longer word after the underscore is not matched as a country's name.
    if (territory.size() != 2)
        return std::nullopt;
    return CountryFromText(territory);
}

// An option that is given decides alone: a wrong code is an error and does not fall back to the
// locale. The locale counts only without the option, and there is no built-in country behind it,
// so a locale of "C" without -c ends in the second message.
TCountryLocale ChooseCountry(const std::string& option, const TEnvironment& environment)
{
    if (!option.empty()) {
        if (const auto country = CountryFromText(option))
            return *country;
        throw EBadInput("unknown country \"" + option + "\": choose one of " + CountryCodes());
    }
    if (const auto country = CountryOfLocale(environment.Locale))
        return *country;
    throw EBadInput("the locale \"" + environment.Locale
        + "\" names none of the countries; choose one with -c: " + CountryCodes());
}

// The settings as the calendar will take them, checked before anything is written: the calendar's
// own message for what it cannot apply.
void CheckListing(const TCalendarSettings& listing)
{
    // The calendar's own check decides, so the rules for settings are not repeated here. The
    // handler only picks out one case, a region code that the chosen country does not know, and
    // adds the command that lists the right ones.
    try {
        CheckSettings(listing);
    } catch (const EConvertError& e) {
        // An unknown code of a country that has regions: where to find the right one.
        if (!listing.Region.empty() && FindRegion(listing.Country, listing.Region) == nullptr
            && !Regions(listing.Country).empty())
            throw EBadInput(std::string(e.what()) + "; holidaycal --regions -c "
                + std::string(CountryCode(listing.Country)) + " lists them");
        // Errors of other kinds, and a region given for a country that has none, where the list
        // would be of no use, go on with their own type and message.
        throw;
    }
}

// Whether the format writes regions and working days, not holidays alone.
bool Answers(TExportFormat format)
{
    // The enumerator's value is the index, so ExportFormats() must list the formats in the order
    // TExportFormat declares them.
    return ExportFormats()[static_cast<std::size_t>(format)].Answers;
}

} // namespace

std::string Description()
{
    // The names are taken from Countries(), so the sentence follows that list.
    return "List the public holidays of " + CountriesInProse(Countries(), "or") + ".";
}

namespace {

// The options a listing may give, as ListingOnly finds them in the arguments: the names that
// DefineOptions makes without the working-day options (a test holds the two together).
constexpr std::string_view kListingNames[] = {"--version", "-c", "--country", "--english", "--law",
    "--fixed", "-r", "--region", "--regions", "--sundays", "--format", "-o", "--output", "--on",
    "--next", "--from", "--kinds"};

} // namespace

// The span looks at a constant array of static lifetime, so it may be kept for as long as the
// program runs.
std::span<const std::string_view> ListingOptionNames()
{
    return kListingNames;
}

// Judges by option names alone, without parsing. Whatever is not recognised gives false and so the
// full table, which reads a listing equally well. That covers -h and --help too, which are not
// among the names, so the help shows the working-day options. No arguments at all give true.
bool ListingOnly(std::span<const std::string> args)
{
    return std::all_of(args.begin(), args.end(), [](const std::string& arg) {
        if (arg.size() < 2 || arg[0] != '-')
            return true; // a positional word or an option's value
        if (arg[1] != '-') // a short option, perhaps with its value joined: "-cde"
            return arg[1] == 'c' || arg[1] == 'r' || arg[1] == 'o';
        // A value joined with "=" is cut off before the lookup: "--country=de" is sought as
        // "--country". Without "=" the whole word is taken.
        const std::string_view name = std::string_view(arg).substr(0, arg.find('='));
        return std::find(std::begin(kListingNames), std::end(kListingNames), name)
            != std::end(kListingNames);
    });
}

// CLI11 keeps references to the fields of a, so a must stay alive and in place until parsing is
// over. With workingDays false the matching fields are left unset, which CheckArguments reads as
// options not given.
void DefineOptions(CLI::App& app, TArguments& a, bool workingDays)
{
    // The footer is made only when the help is shown, and so is the description (in Run).
    app.footer([] {
        // Asks the calendar which countries lack regions and which lack a designed table, so the
        // exceptions named in the footer follow the data. When no country lacks a table, the
        // clause about it drops out.
        std::vector<TCountryLocale> withoutRegions, lawOnly;
        for (const TCountryLocale country : Countries()) {
            if (Regions(country).empty())
                withoutRegions.push_back(country);
            if (!HasDesignedTable(country))
                lawOnly.push_back(country);
        }
        return std::string(kExamples) + "\n"
            + Wrapped("Countries: " + CountryCodes()
                + ", or their English names, in any case. Without -c the country of the locale "
                  "(LC_ALL, else LC_TIME, else LANG). The law edition is the default; --fixed "
                  "gives the designed tables, the same holidays in every year, which have no "
                  "regions"
                + (lawOnly.empty() ? std::string()
                                   : " and no table of " + CountriesInProse(lawOnly, "or"))
                + ".")
            + Wrapped("Regions (-r): see --regions; " + CountriesInProse(withoutRegions, "and")
                + " have none.")
            + KindsHelp() + kStatuses;
    });
    app.formatter(std::make_shared<THelpFormatter>());
    app.set_version_flag("--version", kVersion);
    // Bound to a list, so CLI11 accepts any number of words here. CheckArguments uses the first as
    // the years and refuses the others with its own message.
    app.add_option("years", a.Positionals, "YEAR or FROM-TO, 1 to 9999 (default: this year)")
        ->type_name("YEAR|FROM-TO");
    // CLI11 checks the groups in the order they are made, and an option's conflicts in the order
    // the options were made (as it lists them in the help); the first conflict it meets is the one
    // reported ("--regions excludes --kinds", not the reverse). Both orders are kept as they were.
    // Two groups only: each is a CLI11 app of its own, made at every start. The form and place of
    // every answer stand with --help and --version.
    auto* listing = app.add_option_group("Listing",
        "a country's holidays of the years given, of one day (--on or --next, not both), or its "
        "regions; --law or --fixed, and --regions without --kinds");
    CLI::App* output = &app;
    CLI::App* oneDay = listing;
    // Without the working-day options where the arguments name none (ListingOnly): a listing
    // reads the same, and builds half the table.
    auto* working = workingDays ? app.add_option_group("Working days",
                        "days off by the weekend, the holidays counted off and one's own days: one "
                        "of --workdays, --add-workdays, --workday, --long-weekends, --explain and "
                        "--days-off at a time, and none of them with --on, --next or --regions")
                                : nullptr;

    listing->add_option("-c,--country", a.Country, "country code or English name")
        ->type_name("CODE");
    listing->add_flag("--english", a.English, "English names instead of the country's own");
    // Naming the default still has an effect: with --calendar, --law keeps the file's own rules
    // from being taken over in CheckArguments.
    auto* law = listing->add_flag("--law", a.Law,
        "the holidays each country's law makes that year, in date order (the default)");
    listing
        ->add_flag(
            "--fixed", a.Fixed, "the designed tables: the same holidays every year, no regions")
        ->excludes(law);
    listing
        ->add_option("-r,--region", a.Region,
            "a region's own holidays as well: DE-BY, or BY with -c DE, or its name, in any case")
        ->type_name("CODE");
    auto* regions = listing->add_flag("--regions", a.ListRegions,
        "list the country's regions and their codes; with -r, the one it names");
    listing->add_flag("--sundays", a.Sundays, "add an entry for every Sunday");

    // Set before the option is made: the value stays when --format is not given, and the help text
    // below quotes it as the default.
    a.Format = std::string(ExportFormatName(TExportFormat::Text));
    std::vector<std::string> formatNames;
    std::string formatHelp;
    // One pass gathers the names twice, as the text of the help and as the list that IsMember
    // checks against, so the two cannot differ.
    for (const TExportFormatInfo& format : ExportFormats()) {
        formatHelp += (formatHelp.empty() ? "" : ", ") + std::string(format.Name);
        formatNames.emplace_back(format.Name);
    }
    // The check matters later: CheckArguments reads the result of ExportFormatFromName without
    // testing it, relying on CLI11 having refused unknown names.
    output->add_option("--format", a.Format, formatHelp + " (default: " + a.Format + ")")
        ->type_name("FORMAT")
        ->check(CLI::IsMember(formatNames));
    output
        ->add_option("-o,--output", a.Output,
            "write to FILE, completely or not at all; - is standard output")
        ->type_name("FILE");

    auto* on = oneDay
                   ->add_option("--on", a.On,
                       "the holidays of DATE (YYYY-MM-DD): their names, or their records with "
                       "--format; exit 1 "
                       "if there are none")
                   ->type_name("DATE");
    // Kept in a variable because --from needs it, and because the exclusions further down refer to
    // it.
    auto* next = oneDay->add_flag("--next", a.Next, "the next holiday on or after today");
    oneDay->add_option("--from", a.From, "with --next: start at DATE instead of today")
        ->type_name("DATE")
        ->needs(next);

    // These stay null without the working-day group. They are used again only past the early
    // return below, where the group is known to exist.
    CLI::Option *workdays = nullptr, *addWorkdays = nullptr, *workday = nullptr,
                *longWeekends = nullptr;
    if (working != nullptr) {
        // Two words or an error from CLI11, so CheckArguments may read the second wherever the
        // list is not empty. The same holds for --add-workdays.
        workdays = working
                       ->add_option("--workdays", a.Workdays,
                           "the number of working days from FROM to TO, both included; "
                           "negative when TO comes before FROM")
                       ->expected(2)
                       ->type_name("FROM TO");
        addWorkdays = working
                          ->add_option("--add-workdays", a.AddWorkdays,
                              "the date N working days after (or before) DATE")
                          ->expected(2)
                          ->type_name("DATE N");
        workday =
            working
                ->add_option("--workday", a.Workday,
                    "exit 0 if DATE is a working day, 1 if not, printing what makes it a day off")
                ->type_name("DATE");
        // The year may be left out. The field then holds an empty text, which differs from a field
        // not set: CheckArguments takes the first for this year and the second for a mode not
        // chosen.
        longWeekends = working
                           ->add_option("--long-weekends", a.LongWeekends,
                               "the runs of three or more days off and the bridge days of YEAR")
                           ->expected(0, 1)
                           ->type_name("[YEAR]");
    }
    // Shown with the listing, but made in its old place among the options, so that where several
    // conflicts meet, the one reported stays the same.
    listing
        ->add_option("--kinds", a.Kinds,
            "the kinds of days to list, or to count as days off: " + KindNamesText()
                + ", separated by commas, or all (default: public; see Kinds below)")
        ->excludes(regions)
        ->type_name("LIST");
    // In the short table --on, --next and --regions are the only modes to keep apart. The pairs
    // are made in the same order as in the full table, so the message for a conflict is the same
    // in both.
    if (working == nullptr) {
        on->excludes(next);
        regions->excludes(on)->excludes(next);
        return;
    }
    working
        ->add_option("--weekend", a.Weekend,
            "the days of the weekend for working days, as mon,tue,...,sun or monday,...,sunday, or "
            "none (default: sat,sun)")
        ->type_name("DAYS");
    CLI::Option* explain =
        working
            ->add_option("--explain", a.Explain,
                "why DATE is a working day or not, a reason a line; exit 0 for a "
                "working day, 1 if not")
            ->type_name("DATE");
    // The number of words tells the two forms apart: one is a year, two are the first and the last
    // day.
    CLI::Option* daysOff =
        working
            ->add_option("--days-off", a.DaysOff,
                "every day from FROM to TO (or of YEAR) that the weekend leaves a "
                "working day but is off, with what makes it one")
            ->expected(1, 2)
            ->type_name("FROM TO|YEAR");
    working
        ->add_option("--calendar", a.Calendar,
            "a work calendar of one's own (TOML): its base and its own days off and working days, "
            "for the working-day options and listings; -c, -r, --weekend and --kinds override its "
            "base")
        ->type_name("FILE");
    working
        ->add_option(
            "--closed", a.Closed, "the events of an iCalendar file as days off (may be repeated)")
        ->type_name("FILE.ics")
        ->take_all()
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);

    // Every mode excludes every other. Pair by pair, not the groups' own exclusions, so that the
    // message names both options ("--workday excludes --on").
    on->excludes(next);
    regions->excludes(on)->excludes(next);
    const auto modes = {workdays, addWorkdays, workday, longWeekends, explain, daysOff};
    // Thanks to these pairs at most one mode is set after parsing, which CheckArguments relies on
    // when it picks the mode. A new working-day mode has to join the list above, and its test
    // there.
    for (CLI::Option* mode : modes) {
        mode->excludes(on)->excludes(next)->excludes(regions);
        for (CLI::Option* other : modes) {
            if (other != mode)
                mode->excludes(other);
        }
    }
}

// The first check that fails is the one the user reads, so moving a check changes the message when
// several things are wrong. Files are read and the settings checked before the dates of the
// working-day modes. The arguments come by value because the function fills in a.Years itself.
TRequest CheckArguments(TArguments a, const TEnvironment& environment)
{
    // The positionals beyond the years, in CLI11's own words and order (the last first).
    if (a.Positionals.size() > 1) {
        std::string extras;
        // Runs down to index 1 and leaves index 0, the years. For "2026 a b" it gives "b a".
        for (std::size_t i = a.Positionals.size() - 1; i >= 1; --i)
            extras += (extras.empty() ? "" : " ") + a.Positionals[i];
        throw EBadInput(
            std::string(a.Positionals.size() == 2 ? "The following argument was not expected: "
                                                  : "The following arguments were not expected: ")
            + extras);
    }
    a.Years = a.Positionals.empty() ? std::string {} : a.Positionals[0];
    if (!a.Years.empty() && (a.On || a.Next))
        throw EBadInput("a year or range does not go with --on or --next");
    // Refused here because an empty name in the request means standard output, and `-o ""` would
    // otherwise pass for it.
    if (a.Output && a.Output->empty())
        throw EBadInput("-o needs a file name; - is standard output");
    if (a.Calendar && a.Calendar->empty())
        throw EBadInput("--calendar needs a file name");
    // The clock is read only when a default needs it, and once at most, so the year and the start
    // of --next agree even if midnight passes in between. A day set in the environment replaces
    // the clock.
    std::optional<TDateTime> knownToday = environment.Today;
    const auto today = [&] {
        // The whole part of a TDateTime is the day and the fraction the time; trunc leaves the
        // bare date.
        if (!knownToday)
            knownToday = std::trunc(LocalNow());
        return *knownToday;
    };
    const auto thisYear = [&] { return std::int32_t {SplitDate(today()).Year}; };
    TRequest request {};
    request.Years = a.Years.empty() ? TYearRange {thisYear(), thisYear()} : ParseYears(a.Years);
    const TDateTime onDate = a.On ? ParseDate(*a.On) : 0.0;
    // --from wins over today, and today is asked for only with --next. The 0.0 means that neither
    // was given, and On and Next do not use it as a day.
    const TDateTime fromDate = !a.From.empty() ? ParseDate(a.From) : a.Next ? today() : 0.0;
    request.Format = *ExportFormatFromName(a.Format);
    request.Language = a.English ? TLanguage::hdEnglish : TLanguage::hdNative;
    // A work calendar file's base, where the options do not say otherwise; its region only with
    // its country.
    std::optional<TWorkCalendarDescription> file;
    // Read before the settings are put together, since its country is the default for the one
    // chosen below. With a file and no -c, the locale is not consulted.
    if (a.Calendar)
        file = ReadWorkCalendarFile(*a.Calendar);
    TCalendarSettings& listing = request.Listing;
    listing = {
        .Country = file && a.Country.empty() ? file->Settings.Country
                                             : ChooseCountry(a.Country, environment),
        .Rules = a.Fixed ? TRules::Fixed : TRules::Law,
        .Region = a.Region,
        .Kinds = ParseKinds(a.Kinds),
        .MarkSunday = a.Sundays,
    };
    TWeekend fileWeekend;
    if (file) {
        // A region code has meaning only within its country. If the file says Germany and Bavaria,
        // adding -c de keeps Bavaria, while -c dk drops it. A region given with -r wins in either
        // case.
        if (a.Region.empty() && listing.Country == file->Settings.Country)
            listing.Region = file->Settings.Region;
        if (!a.Fixed && !a.Law)
            listing.Rules = file->Settings.Rules;
        // Tests whether the option was given, not its value: --kinds public overrides a file that
        // lists more kinds.
        if (!a.Kinds)
            listing.Kinds = file->Settings.Kinds;
        // Held aside, as only the working-day modes take a weekend and --weekend may still
        // override it there.
        fileWeekend = file->Weekend;
        request.OwnDays = std::move(file->OwnDays);
    }
    // Counting working days reads only the closures that touch the days counted: a long file's
    // other events are checked, not kept. The dates' own errors come later, in their turn.
    std::optional<std::pair<TDateTime, TDateTime>> counted;
    if (!a.Closed.empty() && a.Workdays.size() == 2) {
        const std::optional<TDateTime> from = DateFromText(a.Workdays[0]),
                                       to = DateFromText(a.Workdays[1]);
        // --workdays allows TO before FROM, so the two are put in order: 2026-12-31 and 2026-01-01
        // give January 1 to December 31. If either date cannot be read, the range stays empty and
        // ParseDate reports the error further down.
        if (from && to)
            counted = std::minmax(*from, *to);
    }
    for (const std::string& closed : a.Closed) {
        std::vector<TOwnDay> days = ReadClosures(closed, counted);
        // The events join the days of the work calendar file instead of replacing them, file after
        // file in the order given.
        request.OwnDays.insert(request.OwnDays.end(), std::make_move_iterator(days.begin()),
            std::make_move_iterator(days.end()));
    }
    // Has to come after the merge: only now are country, region, rules and kinds final, and they
    // may stem partly from options and partly from the file.
    CheckListing(request.Listing);
    // No -o and "-" both become the empty text that stands for standard output.
    request.Output = a.Output && *a.Output != "-" ? *a.Output : std::string {};

    // CLI11 has refused two modes at once, so the order of the tests does not choose between them.
    // The lists count as given when not empty, and LongWeekends when it is set, since its text may
    // be empty. With no mode named, it is a plain listing.
    request.Mode = !a.Workdays.empty() ? TMode::Workdays
        : a.Explain                    ? TMode::Explain
        : !a.DaysOff.empty()           ? TMode::DaysOff
        : !a.AddWorkdays.empty()       ? TMode::AddWorkdays
        : a.Workday                    ? TMode::Workday
        : a.LongWeekends               ? TMode::LongWeekends
        : a.ListRegions                ? TMode::Regions
        : a.On                         ? TMode::On
        : a.Next                       ? TMode::Next
                                       : TMode::List;
    // Final for On and Next; most working-day modes replace it with their own day below.
    request.Day = request.Mode == TMode::On ? onDate : fromDate;
    switch (request.Mode) {
    case TMode::List:
    case TMode::On:
    case TMode::Next:
        // --weekend has no tie to a mode in the option table, so it is refused here instead of
        // being silently ignored.
        if (a.Weekend)
            throw EBadInput(
                "--weekend goes with --workdays, --add-workdays, --workday or --long-weekends");
        break;
    case TMode::Regions:
        if (a.Weekend)
            throw EBadInput(
                "--weekend goes with --workdays, --add-workdays, --workday or --long-weekends");
        if (!a.Years.empty())
            throw EBadInput("a year or range does not go with --regions");
        // Region codes are not holiday records, so only formats that can write answers are
        // accepted.
        if (!Answers(request.Format))
            throw EBadInput("--regions lists codes, which have no " + NoAnswers(request.Format));
        break;
    case TMode::Workdays:
    case TMode::AddWorkdays:
    case TMode::Workday:
    case TMode::LongWeekends:
    case TMode::Explain:
    case TMode::DaysOff:
        if (!a.Years.empty())
            throw EBadInput("a year or range does not go with the working-day options");
        // --weekend comes first, then the file's weekend, and without either ParseWeekend gives
        // Saturday and Sunday.
        request.Weekend = a.Weekend || !a.Calendar ? ParseWeekend(a.Weekend) : fileWeekend;
        if (request.Mode == TMode::Workdays) {
            request.Day = ParseDate(a.Workdays[0]);
            request.LastDay = ParseDate(a.Workdays[1]);
        } else if (request.Mode == TMode::AddWorkdays) {
            request.Day = ParseDate(a.AddWorkdays[0]);
            request.WorkingDays = ParseCount(a.AddWorkdays[1]);
            // Keeps the count as typed beside its value: "+10" and "10" both give 10, and the
            // number alone no longer shows which it was.
            request.WorkingDaysText = a.AddWorkdays[1];
        }
        if (request.Mode == TMode::DaysOff) {
            // A year, or two days; the days off are records, which every format writes.
            if (a.DaysOff.size() == 1) {
                const std::int32_t year = ParseYear(a.DaysOff[0]);
                // A year stands for its first and last day: 2027 becomes 2027-01-01 to 2027-12-31.
                request.Day = ComposeDate(year, 1, 1);
                request.LastDay = ComposeDate(year, 12, 31);
            } else {
                request.Day = ParseDate(a.DaysOff[0]);
                request.LastDay = ParseDate(a.DaysOff[1]);
            }
            break;
        }
        // The modes that reach this point answer with something other than holiday records, so the
        // format must be able to write that. Bad dates or counts of --workdays and --add-workdays
        // are reported before a wrong format, those of the modes below after it.
        if (!Answers(request.Format))
            throw EBadInput("working days have no " + NoAnswers(request.Format));
        if (request.Mode == TMode::Workday)
            request.Day = ParseDate(*a.Workday);
        if (request.Mode == TMode::Explain)
            request.Day = ParseDate(*a.Explain);
        // Replaces the default range set at the start, so Years holds the one year asked for, or
        // this year when --long-weekends stood alone.
        if (request.Mode == TMode::LongWeekends)
            request.Years.From = request.Years.To =
                a.LongWeekends->empty() ? thisYear() : ParseYear(*a.LongWeekends);
        break;
    }
    return request;
}

} // namespace holidaycal::cli
