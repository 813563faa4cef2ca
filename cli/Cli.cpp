#include "Cli.h"

#include <holidaycal/Export.h>
#include <holidaycal/FileWriter.h>
#include <holidaycal/FormatSettings.h>
#include <holidaycal/StdDato.h>
#include <holidaycal/WorkCalendar.h>
#include <holidaycal/WorkCalendarFile.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include <CLI/CLI.hpp>

namespace holidaycal::cli {
namespace {

constexpr const char* kVersion = "holidaycal " HOLIDAYCAL_VERSION;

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
)";

constexpr const char* kStatuses =
    R"(Exit status: 0 done, 1 --on or --next found no holiday, 2 bad input or output (one line on
stderr), 141 standard output was closed early (as by SIGPIPE).)";

class EBadInput : public Exception
{
public:
    using Exception::Exception;
};

struct TYearRange
{
    std::int32_t From;
    std::int32_t To;
};

std::optional<std::int64_t> ParseNumber(std::string_view text)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// An optional minus and digits only: a number, if perhaps too large for any type.
bool IsWholeNumber(std::string_view text)
{
    if (text.starts_with('-'))
        text.remove_prefix(1);
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

TYearRange ParseYears(const std::string& text)
{
    const std::size_t dash = text.find('-', 1);
    if (dash == std::string::npos) {
        const auto year = ParseNumber(text);
        if (!year && !IsWholeNumber(text))
            throw EBadInput("invalid year \"" + text + "\": give YEAR or FROM-TO");
        if (!year || *year < kFirstYear || *year > kLastYear)
            throw EBadInput("invalid year \"" + text + "\": year must be 1 to 9999");
        return {static_cast<std::int32_t>(*year), static_cast<std::int32_t>(*year)};
    }
    const auto from = ParseNumber(std::string_view(text).substr(0, dash));
    const auto to = ParseNumber(std::string_view(text).substr(dash + 1));
    if (!from || !to || *from < kFirstYear || *to > kLastYear || *from > *to)
        throw EBadInput(
            "invalid year range \"" + text + "\": give FROM-TO with 1 <= FROM <= TO <= 9999");
    return {static_cast<std::int32_t>(*from), static_cast<std::int32_t>(*to)};
}

TDateTime ParseDate(const std::string& text)
{
    // YYYY-MM-DD exactly.
    const bool shaped = text.size() == 10 && text[4] == '-' && text[7] == '-';
    const auto year = shaped ? ParseNumber(std::string_view(text).substr(0, 4)) : std::nullopt;
    const auto month = shaped ? ParseNumber(std::string_view(text).substr(5, 2)) : std::nullopt;
    const auto day = shaped ? ParseNumber(std::string_view(text).substr(8, 2)) : std::nullopt;
    try {
        if (year && month && day && *year >= 0 && *month >= 0 && *day >= 0)
            return ComposeDate(static_cast<std::uint16_t>(*year),
                static_cast<std::uint16_t>(*month), static_cast<std::uint16_t>(*day));
    } catch (const EConvertError&) { }
    throw EBadInput(
        "invalid date \"" + text + "\": give YYYY-MM-DD between 0001-01-01 and 9999-12-31");
}

std::string CountryCodes()
{
    std::string codes;
    for (const TCountryLocale country : Countries())
        codes += (codes.empty() ? "" : " ") + std::string(CountryCode(country));
    return codes;
}

// The territory of a POSIX locale ("de_DE.UTF-8@euro" is DE) when it is one of the seven.
std::optional<TCountryLocale> CountryOfLocale(const std::string& locale)
{
    const std::string name = locale.substr(0, locale.find_first_of(".@"));
    const std::size_t underscore = name.find('_');
    if (underscore == std::string::npos)
        return std::nullopt;
    const std::string territory = name.substr(underscore + 1);
    if (territory.size() != 2)
        return std::nullopt;
    return CountryFromText(territory);
}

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

// "public,half", "all", in any case; not given: public holidays only.
TKinds ParseKinds(const std::string& text, bool given)
{
    if (!given)
        return {};
    std::string lower;
    for (const char c : text)
        lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (lower == "all")
        return TKinds::All();
    TKinds kinds = TKinds::None();
    std::string_view rest = lower;
    while (true) {
        const std::size_t comma = rest.find(',');
        const auto kind = KindFromName(rest.substr(0, comma));
        if (!kind) {
            std::string names;
            for (const std::string_view name : kKindNames)
                names += (names.empty() ? "" : ", ") + std::string(name);
            throw EBadInput("invalid kinds \"" + text + "\": give kinds of days (" + names
                + ") separated by commas, or all");
        }
        kinds = kinds.With(*kind);
        if (comma == std::string_view::npos)
            return kinds;
        rest = rest.substr(comma + 1);
    }
}

// The settings as the calendar will take them, checked before anything is written: the calendar's
// own message for what it cannot apply.
void CheckListing(const TCalendarSettings& listing)
{
    try {
        CheckSettings(listing);
    } catch (const EConvertError& e) {
        // An unknown code of a country that has regions: where to find the right one.
        if (!listing.Region.empty() && FindRegion(listing.Country, listing.Region) == nullptr
            && !Regions(listing.Country).empty())
            throw EBadInput(std::string(e.what()) + "; holidaycal --regions -c "
                + std::string(CountryCode(listing.Country)) + " lists them");
        throw;
    }
}

// The holidays of the first day on or after `from` that has any, in list order; none when no
// year up to 9999 has one.
std::vector<TExportRecord> NextHolidays(const TCalendarSettings& listing, TDateTime from)
{
    TStdDato calendar;
    calendar.SetSettings(listing);
    for (std::int32_t year = SplitDate(from).Year; year <= kLastYear; ++year) {
        calendar.SetYear(year);
        std::optional<TDateTime> first;
        for (const THoliDay& h : calendar) {
            if (h.Date() >= from && (!first || h.Date() < *first))
                first = h.Date();
        }
        if (!first)
            continue;
        std::vector<TExportRecord> records;
        for (const THoliDay& h : calendar) {
            if (h.Date() == *first)
                records.push_back(ExportRecordOf(calendar, h));
        }
        return records;
    }
    return {};
}

int ParseYear(const std::string& text)
{
    const TYearRange range = ParseYears(text);
    if (range.From != range.To)
        throw EBadInput("invalid year \"" + text + "\": give one year");
    return range.From;
}

std::int64_t ParseCount(const std::string& text)
{
    const std::string digits = text.starts_with('+') ? text.substr(1) : text;
    const auto n = ParseNumber(digits);
    if (!n && !IsWholeNumber(digits))
        throw EBadInput("invalid number of working days \"" + text + "\": give a whole number");
    if (!n || *n > TWorkCalendar::kMostWorkingDays || *n < -TWorkCalendar::kMostWorkingDays)
        throw EBadInput("invalid number of working days \"" + text
            + "\": out of range, the calendar holds at most "
            + std::to_string(TWorkCalendar::kMostWorkingDays) + " days either way");
    return *n;
}

// "sat,sun", "fri,sat", "sun", "none"; in any case. Not given: Saturday and Sunday.
TWeekend ParseWeekend(const std::string& text, bool given)
{
    if (!given)
        return {};
    constexpr std::string_view kDays[] = {"mon", "tue", "wed", "thu", "fri", "sat", "sun"};
    std::string lower;
    for (const char c : text)
        lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (lower == "none")
        return TWeekend::None();
    TWeekend weekend = TWeekend::None();
    std::string_view rest = lower;
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::string_view name = rest.substr(0, comma);
        const auto* day = std::find(std::begin(kDays), std::end(kDays), name);
        if (day == std::end(kDays))
            throw EBadInput("invalid weekend \"" + text
                + "\": give days as mon,tue,wed,thu,fri,sat,sun separated by commas, or none");
        weekend = weekend.With(static_cast<int>(day - std::begin(kDays)) + 1);
        if (comma == std::string_view::npos)
            break;
        rest = rest.substr(comma + 1);
    }
    return weekend;
}

// The date settings an export needs: the user's for text lines; none for CSV, JSON and
// iCalendar, whose dates are ISO, so that they never load the locale's date data.
TFormatSettings DatesFor(TExportFormat format)
{
    return format == TExportFormat::Text ? FormatSettings() : TFormatSettings {};
}

std::string CalendarName(const TCalendarSettings& listing, const TYearRange& years)
{
    const TRegion* region = FindRegion(listing.Country, listing.Region);
    return ExportName(listing.Country, region != nullptr ? region->Code : std::string_view {},
        years.From, years.To);
}

// A character that is not seen but changes how a line reads: the bidirectional marks, embeddings,
// overrides and isolates (U+061C, U+200E, U+200F, U+202A..U+202E, U+2066..U+2069), the
// zero-width ones (U+200B..U+200D, U+2060..U+2064) and U+FEFF.
bool IsInvisibleFormat(std::string_view character)
{
    if (character == "\xD8\x9C" || character == "\xEF\xBB\xBF")
        return true;
    if (character.size() != 3 || character[0] != '\xE2')
        return false;
    const auto second = static_cast<unsigned char>(character[1]);
    const auto third = static_cast<unsigned char>(character[2]);
    return (second == 0x80
               && ((third >= 0x8B && third <= 0x8F) || (third >= 0xAA && third <= 0xAE)))
        || (second == 0x81
            && ((third >= 0xA0 && third <= 0xA4) || (third >= 0xA6 && third <= 0xA9)));
}

// A message on one line whatever the arguments it quotes hold: control characters (C1 among
// them), invisible formatting characters and bytes that are no well-formed UTF-8 as escapes, so
// a terminal shows them and obeys none.
std::string OneLine(std::string_view message)
{
    std::string line;
    const auto escape = [&line](std::string_view bytes) {
        for (const char c : bytes) {
            char text[8];
            std::snprintf(text, sizeof text, "\\x%02x", unsigned(static_cast<unsigned char>(c)));
            line += text;
        }
    };
    for (std::size_t i = 0; i < message.size();) {
        const std::string_view rest = message.substr(i);
        const std::size_t length = Utf8SequenceLength(rest);
        const auto byte = static_cast<unsigned char>(rest[0]);
        if (rest[0] == '\n') {
            line += "\\n";
        } else if (rest[0] == '\t') {
            line += "\\t";
        } else if (length == 0 || byte < 0x20 || byte == 0x7f
            || (length == 2 && byte == 0xC2 && static_cast<unsigned char>(rest[1]) < 0xA0)
            || IsInvisibleFormat(rest.substr(0, length))) {
            escape(rest.substr(0, std::max<std::size_t>(length, 1)));
        } else {
            line += rest.substr(0, length);
        }
        i += std::max<std::size_t>(length, 1);
    }
    return line;
}

// The arguments as given, before they are checked.
struct TArguments
{
    std::string Years, Country, Region, Format, Output, On, From, Workday, LongWeekends, Weekend,
        Kinds, Calendar, Explain;
    std::vector<std::string> Workdays, AddWorkdays, Closed;
    bool English = false, Law = false, Fixed = false, ListRegions = false, Sundays = false,
         Next = false;
    // Which options were given at all: an empty value is a value.
    bool OutputGiven = false, OnGiven = false, WorkdayGiven = false, LongWeekendsGiven = false,
         WeekendGiven = false, KindsGiven = false, ExplainGiven = false;
};

enum class TMode : std::uint8_t {
    List,
    On,
    Next,
    Regions,
    Workdays,
    AddWorkdays,
    Workday,
    LongWeekends,
    Explain
};

// What the arguments ask for, checked.
struct TRequest
{
    TMode Mode;
    TCalendarSettings Listing;
    TYearRange Years; // the listing's; --long-weekends' one year
    TExportFormat Format;
    TLanguage Language;
    std::string Output; // empty: standard output
    // --on's, --next's, --workday's and --add-workdays' day; --workdays' FROM.
    TDateTime Day;
    TDateTime LastDay; // --workdays' TO
    std::int64_t WorkingDays; // --add-workdays' N
    TWeekend Weekend;
    // The days of one's own of --calendar and --closed, for the working-day modes and listings.
    std::vector<TOwnDay> OwnDays;
};

// The options, their help, and what excludes what. The help's country lists come from the
// country list itself.
// The options whose presence matters beside their value, to be counted after the parse.
struct TCounted
{
    CLI::Option *Output, *On, *Workday, *LongWeekends, *Weekend, *Kinds, *Explain;
};

TCounted DefineOptions(CLI::App& app, TArguments& a)
{
    // The footer is made only when the help is shown, and so is the description (in Run).
    app.footer([] {
        std::vector<TCountryLocale> withoutRegions;
        for (const TCountryLocale country : Countries()) {
            if (Regions(country).empty())
                withoutRegions.push_back(country);
        }
        return std::string(kExamples) + "\nCountries: " + CountryCodes()
            + ", or their English names, in any case. Without -c the country of the\nlocale "
              "(LC_ALL, else LC_TIME, else LANG). The law edition is the default; --fixed gives "
              "the\ndesigned tables, the same holidays in every year, which have no "
              "regions.\nRegions (-r): see --regions; "
            + CountriesInProse(withoutRegions, "and") + " have none.\n" + kStatuses;
    });
    app.set_version_flag("--version", kVersion);
    app.add_option("years", a.Years, "YEAR or FROM-TO, 1 to 9999 (default: this year)");
    app.add_option("-c,--country", a.Country, "country code or English name");
    app.add_flag("--english", a.English, "English names instead of the country's own");
    auto* law = app.add_flag("--law", a.Law,
        "the holidays each country's law makes that year, in date order (the default)");
    app.add_flag(
           "--fixed", a.Fixed, "the designed tables: the same holidays every year, no regions")
        ->excludes(law);
    app.add_option("-r,--region", a.Region,
        "a region's own holidays as well: DE-BY, or BY with -c DE, in any case");
    auto* regions = app.add_flag("--regions", a.ListRegions,
        "list the country's regions and their codes; with -r, the one it names");
    app.add_flag("--sundays", a.Sundays, "add an entry for every Sunday");
    a.Format = std::string(ExportFormatName(TExportFormat::Text));
    std::vector<std::string> formatNames;
    std::string formatHelp;
    for (const TExportFormatInfo& format : ExportFormats()) {
        formatHelp += (formatHelp.empty() ? "" : ", ") + std::string(format.Name);
        formatNames.emplace_back(format.Name);
    }
    app.add_option("--format", a.Format, formatHelp + " (default: " + a.Format + ")")
        ->check(CLI::IsMember(formatNames));
    auto* output = app.add_option(
        "-o,--output", a.Output, "write to FILE, completely or not at all; - is standard output");
    auto* on = app.add_option("--on", a.On,
        "print the holiday names of DATE (YYYY-MM-DD), "
        "exit 1 if there are none");
    auto* next = app.add_flag("--next", a.Next, "the next holiday on or after today");
    app.add_option("--from", a.From, "with --next: start at DATE instead of today")->needs(next);
    auto* workdays = app.add_option("--workdays", a.Workdays,
                            "the number of working days from FROM to TO, both included; "
                            "negative when TO comes before FROM")
                         ->expected(2)
                         ->type_name("FROM TO");
    auto* addWorkdays = app.add_option("--add-workdays", a.AddWorkdays,
                               "the date N working days after (or before) DATE")
                            ->expected(2)
                            ->type_name("DATE N");
    auto* workday = app.add_option("--workday", a.Workday,
        "exit 0 if DATE is a working day, 1 if not, printing what makes it a day off");
    auto* longWeekends = app.add_option("--long-weekends", a.LongWeekends,
                                "the runs of three or more days off and the bridge days of YEAR")
                             ->expected(0, 1)
                             ->type_name("[YEAR]");
    auto* kinds = app.add_option("--kinds", a.Kinds,
                         "the kinds of days to list, or to count as days off: public, local, "
                         "defacto, half, closure, bank, separated by commas, or all (default: "
                         "public)")
                      ->excludes(regions)
                      ->type_name("LIST");
    auto* weekend = app.add_option("--weekend", a.Weekend,
        "the days of the weekend for working days, as mon,tue,...,sun or none (default: sat,sun)");
    auto* explain = app.add_option("--explain", a.Explain,
        "why DATE is a working day or not, a reason a line; exit 0 for a working day, 1 if not");
    app.add_option("--calendar", a.Calendar,
           "a work calendar of one's own (TOML): its base and its own days off and working days, "
           "for the working-day options and listings; -c, -r, --weekend and --kinds override its "
           "base")
        ->type_name("FILE");
    app.add_option(
           "--closed", a.Closed, "the events of an iCalendar file as days off (may be repeated)")
        ->type_name("FILE.ics")
        ->take_all()
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    on->excludes(next);
    const auto working = {workdays, addWorkdays, workday, longWeekends, explain};
    for (CLI::Option* work : working) {
        work->excludes(on)->excludes(next)->excludes(regions);
        for (CLI::Option* other : working) {
            if (other != work)
                work->excludes(other);
        }
    }
    regions->excludes(on)->excludes(next);
    return {output, on, workday, longWeekends, weekend, kinds, explain};
}

// Whether the format writes regions and working days, not holidays alone.
bool Answers(TExportFormat format)
{
    return ExportFormats()[static_cast<std::size_t>(format)].Answers;
}

// "iCalendar form: use text, csv or json".
std::string NoAnswers(TExportFormat format)
{
    std::vector<std::string_view> others;
    for (const TExportFormatInfo& info : ExportFormats()) {
        if (info.Answers)
            others.push_back(info.Name);
    }
    std::string text =
        std::string(ExportFormats()[static_cast<std::size_t>(format)].Label) + " form: use ";
    for (std::size_t i = 0; i < others.size(); ++i) {
        text += i == 0 ? "" : i + 1 == others.size() ? " or " : ", ";
        text += others[i];
    }
    return text;
}

// Checks every argument before anything is written, in the order their messages come.
TRequest CheckArguments(const TArguments& a, const TEnvironment& environment)
{
    if (!a.Years.empty() && (a.OnGiven || a.Next))
        throw EBadInput("a year or range does not go with --on or --next");
    if (a.OutputGiven && a.Output.empty())
        throw EBadInput("-o needs a file name; - is standard output");
    std::optional<TDateTime> knownToday = environment.Today;
    const auto today = [&] {
        if (!knownToday)
            knownToday = std::trunc(LocalNow());
        return *knownToday;
    };
    const auto thisYear = [&] { return std::int32_t {SplitDate(today()).Year}; };
    TRequest request {};
    request.Years = a.Years.empty() ? TYearRange {thisYear(), thisYear()} : ParseYears(a.Years);
    const TDateTime onDate = a.OnGiven ? ParseDate(a.On) : 0.0;
    const TDateTime fromDate = !a.From.empty() ? ParseDate(a.From) : a.Next ? today() : 0.0;
    request.Format = *ExportFormatFromName(a.Format);
    request.Language = a.English ? TLanguage::hdEnglish : TLanguage::hdNative;
    // A work calendar file's base, where the options do not say otherwise; its region only with
    // its country.
    std::optional<TWorkCalendarDescription> file;
    if (!a.Calendar.empty())
        file = ReadWorkCalendarFile(a.Calendar);
    TCalendarSettings& listing = request.Listing;
    listing = {
        .Country = file && a.Country.empty() ? file->Settings.Country
                                             : ChooseCountry(a.Country, environment),
        .Rules = a.Fixed ? TRules::Fixed : TRules::Law,
        .Region = a.Region,
        .Kinds = ParseKinds(a.Kinds, a.KindsGiven),
        .MarkSunday = a.Sundays,
    };
    TWeekend fileWeekend;
    if (file) {
        if (a.Region.empty() && listing.Country == file->Settings.Country)
            listing.Region = file->Settings.Region;
        if (!a.Fixed && !a.Law)
            listing.Rules = file->Settings.Rules;
        if (!a.KindsGiven)
            listing.Kinds = file->Settings.Kinds;
        fileWeekend = file->Weekend;
        request.OwnDays = std::move(file->OwnDays);
    }
    for (const std::string& closed : a.Closed) {
        std::vector<TOwnDay> days = ReadClosures(closed);
        request.OwnDays.insert(request.OwnDays.end(), std::make_move_iterator(days.begin()),
            std::make_move_iterator(days.end()));
    }
    CheckListing(request.Listing);
    request.Output = a.Output == "-" ? std::string {} : a.Output;

    request.Mode = !a.Workdays.empty() ? TMode::Workdays
        : a.ExplainGiven               ? TMode::Explain
        : !a.AddWorkdays.empty()       ? TMode::AddWorkdays
        : a.WorkdayGiven               ? TMode::Workday
        : a.LongWeekendsGiven          ? TMode::LongWeekends
        : a.ListRegions                ? TMode::Regions
        : a.OnGiven                    ? TMode::On
        : a.Next                       ? TMode::Next
                                       : TMode::List;
    request.Day = request.Mode == TMode::On ? onDate : fromDate;
    switch (request.Mode) {
    case TMode::List:
    case TMode::On:
    case TMode::Next:
        if (a.WeekendGiven)
            throw EBadInput(
                "--weekend goes with --workdays, --add-workdays, --workday or --long-weekends");
        break;
    case TMode::Regions:
        if (a.WeekendGiven)
            throw EBadInput(
                "--weekend goes with --workdays, --add-workdays, --workday or --long-weekends");
        if (!a.Years.empty())
            throw EBadInput("a year or range does not go with --regions");
        if (!Answers(request.Format))
            throw EBadInput("--regions lists codes, which have no " + NoAnswers(request.Format));
        break;
    case TMode::Workdays:
    case TMode::AddWorkdays:
    case TMode::Workday:
    case TMode::LongWeekends:
    case TMode::Explain:
        if (!a.Years.empty())
            throw EBadInput("a year or range does not go with the working-day options");
        request.Weekend = a.WeekendGiven || a.Calendar.empty()
            ? ParseWeekend(a.Weekend, a.WeekendGiven)
            : fileWeekend;
        if (request.Mode == TMode::Workdays) {
            request.Day = ParseDate(a.Workdays[0]);
            request.LastDay = ParseDate(a.Workdays[1]);
        } else if (request.Mode == TMode::AddWorkdays) {
            request.Day = ParseDate(a.AddWorkdays[0]);
            request.WorkingDays = ParseCount(a.AddWorkdays[1]);
        }
        if (!Answers(request.Format))
            throw EBadInput("working days have no " + NoAnswers(request.Format));
        if (request.Mode == TMode::Workday)
            request.Day = ParseDate(a.Workday);
        if (request.Mode == TMode::Explain)
            request.Day = ParseDate(a.Explain);
        if (request.Mode == TMode::LongWeekends)
            request.Years.From = request.Years.To =
                a.LongWeekends.empty() ? thisYear() : ParseYear(a.LongWeekends);
        break;
    }
    return request;
}

// A mode's output, to standard output or, with -o, to a file written completely or not at all;
// the exit status `write` gives.
int WriteOutput(
    const TRequest& request, std::ostream& out, const std::function<int(std::ostream&)>& write)
{
    if (request.Output.empty())
        return write(out);
    int status = kExitOk;
    WriteFileAtomically(request.Output, [&](std::ostream& stream) { status = write(stream); });
    return status;
}

// The work calendar the arguments give: the base, and the own days of --calendar and --closed.
TWorkCalendarDescription DescriptionOf(const TRequest& request)
{
    return {request.Listing, request.Weekend, request.OwnDays};
}

// A work calendar's own day on a date as a record of its own.
TExportRecord OwnRecord(const TCalendarSettings& listing, TDateTime date, const TOwnDay& own)
{
    TExportRecord record {listing.Country, date, own.Name, own.Name, listing.Rules};
    record.Own = own.Working ? "open" : "closed";
    record.Source = own.Source;
    return record;
}

// The holidays of the years, one record after another, so that a long range keeps flat memory.
int ListHolidays(const TRequest& request, std::ostream& out)
{
    return WriteOutput(request, out, [&](std::ostream& stream) {
        TExportWriter writer(stream, request.Format, request.Language,
            CalendarName(request.Listing, request.Years), DatesFor(request.Format));
        TStdDato calendar;
        calendar.SetSettings(request.Listing);
        // Own days among the holidays, after those of their day; at the year's end under the
        // fixed tables, which are in no date order.
        std::optional<TWorkCalendar> own;
        if (!request.OwnDays.empty())
            own.emplace(DescriptionOf(request));
        const bool inDateOrder = request.Listing.Rules == TRules::Law;
        for (std::int32_t year = request.Years.From; year <= request.Years.To && stream; ++year) {
            calendar.SetYear(year);
            const std::vector<TOwnDayOn> owns =
                own ? own->OwnDaysIn(year) : std::vector<TOwnDayOn> {};
            std::size_t next = 0;
            for (const THoliDay& h : calendar) {
                for (; inDateOrder && next < owns.size() && owns[next].Date < h.Date(); ++next)
                    writer.Write(OwnRecord(request.Listing, owns[next].Date, *owns[next].Own));
                writer.Write(ExportRecordOf(calendar, h));
            }
            for (; next < owns.size(); ++next)
                writer.Write(OwnRecord(request.Listing, owns[next].Date, *owns[next].Own));
        }
        writer.Finish();
        return kExitOk;
    });
}

// The holiday names of one day, one a line; status 1 for a day without any.
int ListOneDay(const TRequest& request, std::ostream& out)
{
    TCalendarSettings listing = request.Listing;
    listing.MarkSunday = false;
    const TStdDato calendar(listing, SplitDate(request.Day).Year);
    return WriteOutput(request, out, [&](std::ostream& stream) {
        bool any = false;
        for (const THoliDay& h : calendar) {
            if (h.Date() == request.Day) {
                stream << (request.Language == TLanguage::hdEnglish ? h.EnglishName()
                                                                    : h.NativeName())
                       << '\n';
                any = true;
            }
        }
        return any ? kExitOk : kExitNoHoliday;
    });
}

int ListNext(const TRequest& request, std::ostream& out, std::ostream& err)
{
    TCalendarSettings listing = request.Listing;
    listing.MarkSunday = false;
    const std::vector<TExportRecord> records = NextHolidays(listing, request.Day);
    if (records.empty()) {
        err << "holidaycal: no holiday from " << IsoDateText(request.Day)
            << " to the end of 9999\n";
        return kExitNoHoliday;
    }
    return WriteOutput(request, out, [&](std::ostream& stream) {
        Export(stream, request.Format, request.Language, records, "Holidays",
            DatesFor(request.Format));
        return kExitOk;
    });
}

// The country's regions, or with -r the one it names; a country without any says so.
int ListRegions(const TRequest& request, std::ostream& out, std::ostream& err)
{
    const TCalendarSettings& listing = request.Listing;
    // Each region with its areas after it.
    std::vector<TRegion> regions;
    for (const TRegion& region : Regions(listing.Country)) {
        regions.push_back(region);
        for (const TRegion& area : Areas(listing.Country)) {
            if (area.Parent == region.Code)
                regions.push_back(area);
        }
    }
    if (const TRegion* region = FindRegion(listing.Country, listing.Region))
        regions.assign(1, *region);
    if (regions.empty())
        err << "holidaycal: " << CountryNames[listing.Country] << " has no regions\n";
    return WriteOutput(request, out, [&](std::ostream& stream) {
        ExportRegions(stream, request.Format, regions);
        return kExitOk;
    });
}

TWorkCalendar WorkCalendarOf(const TRequest& request)
{
    return TWorkCalendar(DescriptionOf(request));
}

// The working days of a span, with the holidays that took one of them.
int CountWorkdays(const TRequest& request, std::ostream& out)
{
    const TWorkCalendar calendar = WorkCalendarOf(request);
    TWorkingDayCount count {request.Day, request.LastDay, 0, {}};
    count.WorkingDays = calendar.CountWorkingDays(count.From, count.To);
    if (request.Format == TExportFormat::Json) {
        for (const TDayOff& off : calendar.DaysOff(count.From, count.To)) {
            const TDayReason& r = off.Reason;
            if (r.Kind == TDayReason::TKind::OwnDayOff) {
                count.Holidays.push_back(
                    OwnRecord(request.Listing, off.Date, {.Name = r.Name, .Source = r.Source}));
                continue;
            }
            count.Holidays.push_back({request.Listing.Country, off.Date, r.Name, r.EnglishName,
                request.Listing.Rules, r.Region, r.HolidayKind, r.Time});
        }
    }
    return WriteOutput(request, out, [&](std::ostream& stream) {
        ExportWorkingDayCount(stream, request.Format, request.Language, count);
        return kExitOk;
    });
}

int AddWorkdays(const TRequest& request, const TArguments& a, std::ostream& out)
{
    const TWorkCalendar calendar = WorkCalendarOf(request);
    TWorkingDaySum sum {request.Day, request.WorkingDays, 0};
    try {
        sum.Date = calendar.AddWorkingDays(sum.From, sum.WorkingDays);
    } catch (const EConvertError&) {
        throw EBadInput("no date " + a.AddWorkdays[1] + " working days from "
            + IsoDateText(sum.From) + " lies between 0001-01-01 and 9999-12-31");
    }
    return WriteOutput(request, out, [&](std::ostream& stream) {
        ExportWorkingDaySum(stream, request.Format, sum);
        return kExitOk;
    });
}

// Status 0 for a working day; else 1 and what makes the day one off, a line each.
int CheckWorkday(const TRequest& request, std::ostream& out)
{
    const TWorkCalendar calendar = WorkCalendarOf(request);
    const bool working = calendar.IsWorkingDay(request.Day);
    std::vector<std::string> names = working ? std::vector<std::string> {}
                                             : calendar.HolidayNames(request.Day, request.Language);
    if (!working && !request.OwnDays.empty()) {
        for (const TDayReason& reason : calendar.Explain(request.Day).Reasons) {
            if (reason.Kind == TDayReason::TKind::OwnDayOff)
                names.push_back(reason.Name);
        }
    }
    return WriteOutput(request, out, [&](std::ostream& stream) {
        if (working)
            return kExitOk;
        for (const std::string& name : names)
            stream << name << '\n';
        if (names.empty())
            stream << "weekend\n";
        return kExitNoHoliday;
    });
}

int ListLongWeekends(const TRequest& request, std::ostream& out)
{
    const TWorkCalendar calendar = WorkCalendarOf(request);
    const TLongWeekends weekends = calendar.LongWeekends(request.Years.From);
    return WriteOutput(request, out, [&](std::ostream& stream) {
        ExportLongWeekends(stream, request.Format, request.Years.From, weekends);
        return kExitOk;
    });
}

// The reasons a day is a working day or not; status 0 for a working day, else 1.
int ExplainDay(const TRequest& request, std::ostream& out)
{
    const TWorkCalendar calendar = WorkCalendarOf(request);
    const TDayExplanation explanation = calendar.Explain(request.Day);
    return WriteOutput(request, out, [&](std::ostream& stream) {
        ExportExplanation(stream, request.Format, request.Language, explanation);
        return explanation.WorkingDay ? kExitOk : kExitNoHoliday;
    });
}

int RunMode(const TRequest& request, const TArguments& a, std::ostream& out, std::ostream& err)
{
    switch (request.Mode) {
    case TMode::List:
        return ListHolidays(request, out);
    case TMode::On:
        return ListOneDay(request, out);
    case TMode::Next:
        return ListNext(request, out, err);
    case TMode::Regions:
        return ListRegions(request, out, err);
    case TMode::Workdays:
        return CountWorkdays(request, out);
    case TMode::AddWorkdays:
        return AddWorkdays(request, a, out);
    case TMode::Workday:
        return CheckWorkday(request, out);
    case TMode::LongWeekends:
        return ListLongWeekends(request, out);
    case TMode::Explain:
        return ExplainDay(request, out);
    }
    return kExitBadInput;
}

// A failure as the program reports it: one line, and every message opening alike, in lower case
// ("unknown region", "cannot write"), whether the library or the program wrote it.
void Report(std::ostream& err, std::string_view message)
{
    std::string line = OneLine(message);
    // Not an abbreviation's capitals ("ICU").
    if (line.size() > 1 && line[0] >= 'A' && line[0] <= 'Z' && !(line[1] >= 'A' && line[1] <= 'Z'))
        line[0] = static_cast<char>(line[0] - 'A' + 'a');
    err << "holidaycal: " << line << '\n';
}

// The edits (insertions, deletions, substitutions) that turn one text into another.
std::size_t EditDistance(std::string_view a, std::string_view b)
{
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// For arguments the options did not take: the first that looks like an option ("--contry",
// "-x", not "-1"), named with the nearest option there is; empty when none looks like one.
std::string UnknownOption(const CLI::App& app, const std::vector<std::string>& extras)
{
    const auto option = std::find_if(extras.begin(), extras.end(), [](const std::string& arg) {
        return arg.size() > 1 && arg[0] == '-' && !(arg[1] >= '0' && arg[1] <= '9');
    });
    if (option == extras.end())
        return {};
    const std::string name = option->substr(0, option->find('='));
    // One letter off a one-letter option is any of them: no guess for those.
    std::string nearest;
    if (name.size() <= 2)
        return "unknown option \"" + name + "\" (holidaycal --help lists the options)";
    std::size_t best = std::max<std::size_t>(2, name.size() / 3) + 1;
    for (const CLI::Option* known : app.get_options()) {
        std::vector<std::string> names;
        for (const std::string& l : known->get_lnames())
            names.push_back("--" + l);
        for (const std::string& sn : known->get_snames())
            names.push_back("-" + sn);
        for (const std::string& candidate : names) {
            const std::size_t distance = EditDistance(name, candidate);
            if (distance < best) {
                best = distance;
                nearest = candidate;
            }
        }
    }
    return "unknown option \"" + name + "\""
        + (nearest.empty() ? std::string {} : ": did you mean " + nearest + "?")
        + " (holidaycal --help lists the options)";
}

} // namespace

TEnvironment CurrentEnvironment()
{
    return {std::nullopt, LocaleFromEnvironment()};
}

int Run(std::span<const std::string> args, std::ostream& out, std::ostream& err,
    const TEnvironment& environment)
{
    CLI::App app {"", "holidaycal"};
    TArguments arguments;
    const TCounted counted = DefineOptions(app, arguments);
    std::vector<const char*> argv {"holidaycal"};
    for (const std::string& arg : args)
        argv.push_back(arg.c_str());
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::Success& e) { // --help, --version
        app.description("List the public holidays of " + CountriesInProse(Countries(), "or") + ".");
        return app.exit(e, out, err);
    } catch (const CLI::ExtrasError& e) {
        const std::string unknown = UnknownOption(app, app.remaining());
        Report(err, unknown.empty() ? std::string(e.what()) : unknown);
        return kExitBadInput;
    } catch (const CLI::ParseError& e) {
        Report(err, e.what());
        return kExitBadInput;
    }
    arguments.OutputGiven = counted.Output->count() > 0;
    arguments.OnGiven = counted.On->count() > 0;
    arguments.WorkdayGiven = counted.Workday->count() > 0;
    arguments.LongWeekendsGiven = counted.LongWeekends->count() > 0;
    arguments.WeekendGiven = counted.Weekend->count() > 0;
    arguments.KindsGiven = counted.Kinds->count() > 0;
    arguments.ExplainGiven = counted.Explain->count() > 0;
    try {
        return RunMode(CheckArguments(arguments, environment), arguments, out, err);
    } catch (const Exception& e) { // bad input, a year the calendar rejects, a file unwritten
        Report(err, e.what());
    }
    return kExitBadInput;
}

} // namespace holidaycal::cli
