#include "Cli.h"

#include <holidaycal/Export.h>
#include <holidaycal/FormatSettings.h>
#include <holidaycal/StdDato.h>
#include <holidaycal/WorkCalendar.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

namespace holidaycal::cli {
namespace {

constexpr const char* kVersion = "holidaycal " HOLIDAYCAL_VERSION;

constexpr const char* kExamples = R"(Examples:
  holidaycal 2026 -c DK                  Denmark's holidays of 2026 by today's law, one a line
  holidaycal 2026 -c de -r by            the same for Bavaria: Germany's and the state's own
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

// RFC 4180: quoted where the field needs it.
std::string CsvField(std::string_view field)
{
    if (field.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(field);
    std::string quoted = "\"";
    for (const char c : field)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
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
    for (int i = 0; i < kCountryCount; ++i)
        codes += (i == 0 ? "" : " ") + std::string(CountryCode(static_cast<TCountryLocale>(i)));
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

struct TListing
{
    TCountryLocale Country;
    TRules Rules;
    bool Sundays;
    std::string Region;
};

void FillCalendar(TStdDato& calendar, const TListing& listing, std::int32_t year)
{
    calendar.SetCountry(listing.Country);
    calendar.SetRules(listing.Rules);
    calendar.SetRegion(listing.Region);
    calendar.SetMarkSunday(listing.Sundays);
    calendar.SetYear(year);
}

// The region as the calendar will take it, checked before anything is written: the calendar's
// own message for one it cannot apply.
void CheckRegion(const TListing& listing)
{
    if (listing.Region.empty())
        return;
    TStdDato calendar;
    calendar.SetMarkSunday(false);
    FillCalendar(calendar, {listing.Country, listing.Rules, false, listing.Region}, 2000);
}

// The country's regions: code, native and English name, in the chosen format.
void WriteRegions(std::ostream& out, TCountryLocale country, TExportFormat format)
{
    const auto regions = Regions(country);
    switch (format) {
    case TExportFormat::Text: {
        std::size_t width = 0;
        for (const TRegion& r : regions)
            width = std::max(width, r.Code.size());
        for (const TRegion& r : regions) {
            out << r.Code << std::string(width + 2 - r.Code.size(), ' ') << r.NativeName;
            if (r.EnglishName != r.NativeName)
                out << " (" << r.EnglishName << ')';
            out << '\n';
        }
        break;
    }
    case TExportFormat::Csv:
        out << "code,native,english\r\n";
        for (const TRegion& r : regions)
            out << r.Code << ',' << CsvField(r.NativeName) << ',' << CsvField(r.EnglishName)
                << "\r\n";
        break;
    case TExportFormat::Json: {
        auto array = nlohmann::ordered_json::array();
        for (const TRegion& r : regions)
            array.push_back(
                {{"code", r.Code}, {"native", r.NativeName}, {"english", r.EnglishName}});
        out << array.dump(2) << '\n';
        break;
    }
    case TExportFormat::ICalendar:
        throw EBadInput(
            "--regions lists codes, which have no iCalendar form: use text, csv or json");
    }
}

// The holidays of the first day on or after `from` that has any, in list order; none when no
// year up to 9999 has one.
std::vector<TExportRecord> NextHolidays(const TListing& listing, TDateTime from)
{
    TStdDato calendar;
    for (std::int32_t year = SplitDate(from).Year; year <= kLastYear; ++year) {
        FillCalendar(calendar, listing, year);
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

std::string IsoDate(TDateTime date)
{
    const TSplitDate day = SplitDate(date);
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u", unsigned(day.Year), unsigned(day.Month),
        unsigned(day.Day));
    return text;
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
    const auto n = ParseNumber(text.starts_with('+') ? text.substr(1) : text);
    if (!n)
        throw EBadInput("invalid number of working days \"" + text + "\": give a whole number");
    return *n;
}

// "sat,sun", "fri,sat", "sun", "none"; in any case.
TWeekend ParseWeekend(const std::string& text)
{
    if (text.empty())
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

// The four working-day queries; the exit status.
int RunWorkingDays(std::ostream& out, TWorkCalendar& calendar, TExportFormat format,
    TLanguage language, const std::vector<std::string>& range, const std::vector<std::string>& add,
    std::optional<TDateTime> day, std::optional<int> longWeekendsYear)
{
    if (format == TExportFormat::ICalendar)
        throw EBadInput("working days have no iCalendar form: use text, csv or json");
    if (!range.empty()) {
        const TDateTime from = ParseDate(range[0]);
        const TDateTime to = ParseDate(range[1]);
        const std::int64_t count = calendar.CountWorkingDays(from, to);
        if (format == TExportFormat::Json) {
            // The holidays that take a working day in the range: on days the weekend leaves.
            auto holidays = nlohmann::ordered_json::array();
            TStdDato list;
            list.SetCountry(calendar.Country());
            list.SetRules(calendar.Rules());
            list.SetRegion(calendar.Region());
            list.SetMarkSunday(false);
            const TDateTime lo = std::min(from, to);
            const TDateTime hi = std::max(from, to);
            for (int year = SplitDate(lo).Year; year <= SplitDate(hi).Year; ++year) {
                list.SetYear(year);
                for (const THoliDay& h : list) {
                    if (h.Date() >= lo && h.Date() <= hi
                        && !calendar.Weekend().Contains(WeekdayIso(h.Date())))
                        holidays.push_back({{"date", IsoDate(h.Date())},
                            {"region",
                                h.Region().empty() ? nlohmann::ordered_json(nullptr)
                                                   : nlohmann::ordered_json(h.Region())},
                            {"name",
                                language == TLanguage::hdEnglish ? h.EnglishName()
                                                                 : h.NativeName()}});
                }
            }
            out << nlohmann::ordered_json {{"from", IsoDate(from)}, {"to", IsoDate(to)},
                {"working_days", count}, {"holidays", holidays}}
                       .dump(2, ' ', false, nlohmann::json::error_handler_t::replace)
                << '\n';
        } else if (format == TExportFormat::Csv) {
            out << "from,to,working_days\r\n"
                << IsoDate(from) << ',' << IsoDate(to) << ',' << count << "\r\n";
        } else {
            out << count << '\n';
        }
        return kExitOk;
    }
    if (!add.empty()) {
        const TDateTime from = ParseDate(add[0]);
        const std::int64_t n = ParseCount(add[1]);
        TDateTime result = 0;
        try {
            result = calendar.AddWorkingDays(from, n);
        } catch (const EConvertError&) {
            throw EBadInput("no date " + add[1] + " working days from " + IsoDate(from)
                + " lies between 0001-01-01 and 9999-12-31");
        }
        if (format == TExportFormat::Json)
            out << nlohmann::ordered_json {{"from", IsoDate(from)}, {"working_days", n},
                {"date", IsoDate(result)}}
                       .dump(2)
                << '\n';
        else if (format == TExportFormat::Csv)
            out << "from,working_days,date\r\n"
                << IsoDate(from) << ',' << n << ',' << IsoDate(result) << "\r\n";
        else
            out << IsoDate(result) << '\n';
        return kExitOk;
    }
    if (day) {
        if (calendar.IsWorkingDay(*day))
            return kExitOk;
        const std::vector<std::string> names = calendar.HolidayNames(*day, language);
        for (const std::string& name : names)
            out << name << '\n';
        if (names.empty())
            out << "weekend\n";
        return kExitNoHoliday;
    }
    const TLongWeekends weekends = calendar.LongWeekends(*longWeekendsYear);
    if (format == TExportFormat::Json) {
        auto runs = nlohmann::ordered_json::array();
        for (const TDayOffRun& r : weekends.Runs)
            runs.push_back(
                {{"first", IsoDate(r.First)}, {"last", IsoDate(r.Last)}, {"days", r.Length}});
        auto bridges = nlohmann::ordered_json::array();
        for (const TBridgeDay& b : weekends.Bridges)
            bridges.push_back({{"date", IsoDate(b.Day)}, {"days", b.Length}});
        out << nlohmann::ordered_json {{"year", *longWeekendsYear}, {"runs", runs},
            {"bridges", bridges}}
                   .dump(2)
            << '\n';
    } else if (format == TExportFormat::Csv) {
        out << "kind,first,last,days\r\n";
        for (const TDayOffRun& r : weekends.Runs)
            out << "run," << IsoDate(r.First) << ',' << IsoDate(r.Last) << ',' << r.Length
                << "\r\n";
        for (const TBridgeDay& b : weekends.Bridges)
            out << "bridge," << IsoDate(b.Day) << ',' << IsoDate(b.Day) << ',' << b.Length
                << "\r\n";
    } else {
        for (const TDayOffRun& r : weekends.Runs)
            out << IsoDate(r.First) << " to " << IsoDate(r.Last) << ": " << r.Length
                << " days off\n";
        for (const TBridgeDay& b : weekends.Bridges)
            out << "bridge day " << IsoDate(b.Day) << ": " << b.Length << " days off with it\n";
    }
    return kExitOk;
}

// The date settings an export needs: the user's for text lines; none for CSV, JSON and
// iCalendar, whose dates are ISO, so that they never load the locale's date data.
TFormatSettings DatesFor(TExportFormat format)
{
    return format == TExportFormat::Text ? FormatSettings() : TFormatSettings {};
}

std::string CalendarName(const TListing& listing, const TYearRange& years)
{
    const TRegion* region = FindRegion(listing.Country, listing.Region);
    return ExportName(listing.Country, region != nullptr ? region->Code : std::string_view {},
        years.From, years.To);
}

// A message on one line whatever the arguments it quotes hold: control characters (C1 among
// them) and bytes that are no well-formed UTF-8 as escapes, so a terminal shows them and obeys
// none.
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
            || (length == 2 && byte == 0xC2 && static_cast<unsigned char>(rest[1]) < 0xA0)) {
            escape(rest.substr(0, std::max<std::size_t>(length, 1)));
        } else {
            line += rest.substr(0, length);
        }
        i += std::max<std::size_t>(length, 1);
    }
    return line;
}

} // namespace

TEnvironment CurrentEnvironment()
{
    return {std::nullopt, LocaleFromEnvironment()};
}

int Run(std::span<const std::string> args, std::ostream& out, std::ostream& err,
    const TEnvironment& environment)
{
    CLI::App app {"List the public holidays of Germany, Denmark, Norway, Sweden, the USA, "
                  "Greenland or France.",
        "holidaycal"};
    app.footer(std::string(kExamples) + "\nCountries: " + CountryCodes()
        + ", or their English names, in any case. Without -c the country of the\nlocale (LC_ALL, "
          "else LC_TIME, else LANG). Regions (-r): see --regions; Denmark, Norway,\nSweden and "
          "Greenland have none. The law edition is the default; --fixed gives the\ndesigned "
          "tables, the same holidays in every year, which have no regions.\n"
        + kStatuses);
    app.set_version_flag("--version", kVersion);
    std::string yearsText;
    app.add_option("years", yearsText, "YEAR or FROM-TO, 1 to 9999 (default: this year)");
    std::string countryText;
    app.add_option("-c,--country", countryText, "country code or English name");
    bool english = false;
    app.add_flag("--english", english, "English names instead of the country's own");
    bool law = false;
    auto* lawFlag = app.add_flag("--law", law,
        "the holidays each country's law makes that year, in date order (the default)");
    bool fixed = false;
    app.add_flag("--fixed", fixed, "the designed tables: the same holidays every year, no regions")
        ->excludes(lawFlag);
    std::string regionText;
    app.add_option("-r,--region", regionText,
        "a region's own holidays as well: DE-BY, or BY with -c DE, in any case");
    bool listRegions = false;
    auto* regionsFlag =
        app.add_flag("--regions", listRegions, "list the country's regions and their codes");
    bool sundays = false;
    app.add_flag("--sundays", sundays, "add an entry for every Sunday");
    std::string formatName(ExportFormatName(TExportFormat::Text));
    std::vector<std::string> formatNames;
    std::string formatHelp;
    for (const std::string_view name : ExportFormatNames()) {
        formatHelp += (formatHelp.empty() ? "" : ", ") + std::string(name);
        formatNames.emplace_back(name);
    }
    app.add_option("--format", formatName, formatHelp + " (default: " + formatName + ")")
        ->check(CLI::IsMember(formatNames));
    std::string outputPath;
    auto* output = app.add_option(
        "-o,--output", outputPath, "write to FILE, completely or not at all; - is standard output");
    std::string onText;
    auto* on = app.add_option("--on", onText,
        "print the holiday names of DATE (YYYY-MM-DD), "
        "exit 1 if there are none");
    bool next = false;
    auto* nextFlag = app.add_flag("--next", next, "the next holiday on or after today");
    std::string fromText;
    app.add_option("--from", fromText, "with --next: start at DATE instead of today")
        ->needs(nextFlag);
    std::vector<std::string> workdaysArgs;
    auto* workdays = app.add_option("--workdays", workdaysArgs,
                            "the number of working days from FROM to TO, both included")
                         ->expected(2)
                         ->type_name("FROM TO");
    std::vector<std::string> addArgs;
    auto* addWorkdays =
        app.add_option("--add-workdays", addArgs, "the date N working days after (or before) DATE")
            ->expected(2)
            ->type_name("DATE N");
    std::string workdayText;
    auto* workday = app.add_option("--workday", workdayText,
        "exit 0 if DATE is a working day, 1 if not, printing what makes it a day off");
    std::string longWeekendsText;
    auto* longWeekends = app.add_option("--long-weekends", longWeekendsText,
                                "the runs of three or more days off and the bridge days of YEAR")
                             ->expected(0, 1)
                             ->type_name("[YEAR]");
    std::string weekendText;
    app.add_option("--weekend", weekendText,
        "the days of the weekend for working days, as mon,tue,...,sun or none (default: sat,sun)");
    on->excludes(nextFlag);
    for (CLI::Option* work : {workdays, addWorkdays, workday, longWeekends}) {
        work->excludes(on)->excludes(nextFlag)->excludes(regionsFlag);
        for (CLI::Option* other : {workdays, addWorkdays, workday, longWeekends}) {
            if (other != work)
                work->excludes(other);
        }
    }
    regionsFlag->excludes(on)->excludes(nextFlag);

    std::vector<const char*> argv {"holidaycal"};
    for (const std::string& arg : args)
        argv.push_back(arg.c_str());
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::Success& e) {
        return app.exit(e, out, err);
    } catch (const CLI::ParseError& e) {
        err << "holidaycal: " << OneLine(e.what()) << '\n';
        return kExitBadInput;
    }

    try {
        if (!yearsText.empty() && (on->count() > 0 || next))
            throw EBadInput("a year or range does not go with --on or --next");
        if (output->count() > 0 && outputPath.empty())
            throw EBadInput("-o needs a file name; - is standard output");
        // Every argument is checked before anything is written; the locale comes last.
        std::optional<TDateTime> knownToday = environment.Today;
        const auto today = [&] {
            if (!knownToday)
                knownToday = std::trunc(LocalNow());
            return *knownToday;
        };
        const auto thisYear = [&] { return std::int32_t {SplitDate(today()).Year}; };
        const TYearRange range =
            yearsText.empty() ? TYearRange {thisYear(), thisYear()} : ParseYears(yearsText);
        const TDateTime onDate = on->count() > 0 ? ParseDate(onText) : 0.0;
        const TDateTime fromDate = !fromText.empty() ? ParseDate(fromText) : next ? today() : 0.0;
        const TExportFormat format = *ExportFormatFromName(formatName);
        const TLanguage language = english ? TLanguage::hdEnglish : TLanguage::hdNative;
        const TListing listing {ChooseCountry(countryText, environment),
            fixed ? TRules::Fixed : TRules::Law, sundays, regionText};
        CheckRegion(listing);

        const bool working = workdays->count() > 0 || addWorkdays->count() > 0
            || workday->count() > 0 || longWeekends->count() > 0;
        if (!weekendText.empty() && !working)
            throw EBadInput(
                "--weekend goes with --workdays, --add-workdays, --workday or --long-weekends");
        if (working) {
            if (!yearsText.empty())
                throw EBadInput("a year or range does not go with the working-day options");
            TWorkCalendar calendar(
                listing.Country, listing.Region, listing.Rules, ParseWeekend(weekendText));
            const auto write = [&](std::ostream& stream) {
                return RunWorkingDays(stream, calendar, format, language, workdaysArgs, addArgs,
                    workday->count() > 0 ? std::optional(ParseDate(workdayText)) : std::nullopt,
                    longWeekends->count() > 0 ? std::optional(
                        longWeekendsText.empty() ? thisYear() : ParseYear(longWeekendsText))
                                              : std::nullopt);
            };
            // Every argument is read before anything is written.
            for (const std::string& date : workdaysArgs)
                (void)ParseDate(date);
            if (!addArgs.empty()) {
                (void)ParseDate(addArgs[0]);
                (void)ParseCount(addArgs[1]);
            }
            if (outputPath.empty() || outputPath == "-")
                return write(out);
            int status = kExitOk;
            WriteFileAtomically(outputPath, [&](std::ostream& stream) { status = write(stream); });
            return status;
        }

        if (listRegions) {
            if (!yearsText.empty())
                throw EBadInput("a year or range does not go with --regions");
            const auto write = [&](std::ostream& stream) {
                WriteRegions(stream, listing.Country, format);
            };
            if (format == TExportFormat::ICalendar)
                WriteRegions(out, listing.Country, format); // refuses before any file is made
            if (outputPath.empty() || outputPath == "-")
                write(out);
            else
                WriteFileAtomically(outputPath, write);
            return kExitOk;
        }

        if (on->count() > 0) {
            TStdDato calendar;
            FillCalendar(calendar, {listing.Country, listing.Rules, false, listing.Region},
                SplitDate(onDate).Year);
            bool any = false;
            for (const THoliDay& h : calendar) {
                if (h.Date() == onDate) {
                    out << (english ? h.EnglishName() : h.NativeName()) << '\n';
                    any = true;
                }
            }
            return any ? kExitOk : kExitNoHoliday;
        }

        std::function<void(std::ostream&)> write;
        std::vector<TExportRecord> nextRecords;
        if (next) {
            const TDateTime from = fromDate;
            nextRecords =
                NextHolidays({listing.Country, listing.Rules, false, listing.Region}, from);
            if (nextRecords.empty()) {
                err << "holidaycal: no holiday from " << IsoDate(from) << " to the end of 9999\n";
                return kExitNoHoliday;
            }
            write = [&](std::ostream& stream) {
                Export(stream, format, language, nextRecords, "Holidays", DatesFor(format));
            };
        } else {
            write = [&](std::ostream& stream) {
                TExportWriter writer(
                    stream, format, language, CalendarName(listing, range), DatesFor(format));
                TStdDato calendar;
                for (std::int32_t year = range.From; year <= range.To && stream; ++year) {
                    FillCalendar(calendar, listing, year);
                    for (const THoliDay& h : calendar)
                        writer.Write(ExportRecordOf(calendar, h));
                }
                writer.Finish();
            };
        }
        if (outputPath.empty() || outputPath == "-")
            write(out);
        else
            WriteFileAtomically(outputPath, write);
        return kExitOk;
    } catch (const Exception& e) { // bad input, a year the calendar rejects, a file unwritten
        err << "holidaycal: " << OneLine(e.what()) << '\n';
    }
    return kExitBadInput;
}

} // namespace holidaycal::cli
