#pragma once

// What leaves the program, in every format it has: holidays as the window's text lines, CSV, JSON
// or iCalendar, written to a stream record by record, so an export of any length keeps flat
// memory; and the answers about regions and working days. FileWriter.h puts them in files.
// Threads: a TExportWriter belongs to one thread; the free functions may run on several at once.

#include <holidaycal/DateOps.h>
#include <holidaycal/FormatSettings.h>
#include <holidaycal/Holidays.h>
#include <holidaycal/StdDato.h>
#include <holidaycal/WorkCalendar.h>

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace holidaycal {

// What a work calendar's own day is, written in place of a record's kind: none for the law's
// records, "closed" for an own day off, "open" for an own working day.
enum class TOwnMark : std::uint8_t { None, Closed, Open };

// "closed", "open"; empty for None and a value outside the enumeration.
std::string_view OwnMarkName(TOwnMark mark);

// One holiday as it is exported.
struct TExportRecord
{
    TCountryLocale Country;
    TDateTime Date; // a whole day in 0001-01-01..9999-12-31
    std::string NativeName;
    std::string EnglishName;
    TRules Rules;
    std::string Region = {}; // the code of a region's own holiday ("DE-BY"); empty: national
    THolidayKind Kind = THolidayKind::Public;
    std::string Time = {}; // from when the day is off ("14:00", "last half"); empty: none known
    // A work calendar's own day, and where it was written ("office.toml line 9"); None and empty
    // for the law's records.
    TOwnMark Own = TOwnMark::None;
    std::string Source = {};
    // Where a local holiday holds, in the country's language and in English; empty for others.
    std::string WhereNative = {}, WhereEnglish = {};
    // The holiday's key ("corpus-christi", THoliDay::Key); empty for an own day and a record made
    // by hand.
    std::string Key = {};
    // Whether it is the day off in lieu of a holiday on a weekend (THoliDay::ObservedFor).
    bool Observed = false;
};

enum class TExportFormat : std::uint8_t { Text, Csv, Json, ICalendar };

// A format as front ends offer it: its name ("csv", as the command line takes it), its label for
// a save dialog ("CSV"), its file suffix ("csv"), and whether it also writes the answers that are
// no holidays (regions, working days, long weekends): every format but iCalendar, whose records
// are events.
struct TExportFormatInfo
{
    TExportFormat Format;
    std::string_view Name, Label, Suffix;
    bool Answers;
};

// Every format, one row each, in the enumeration's order: the one list front ends offer.
std::span<const TExportFormatInfo> ExportFormats();
// "text", "csv", "json", "ics" and back; empty for another name. Names are lower case.
std::optional<TExportFormat> ExportFormatFromName(std::string_view name);
std::string_view ExportFormatName(TExportFormat format);
// Every format's name, in the enumeration's order.
std::span<const std::string_view> ExportFormatNames();

// One record of a calendar's list as it is exported; the one conversion the command line, the
// window and the benchmarks share.
TExportRecord ExportRecordOf(const TStdDato& calendar, const THoliDay& holiday);
// The records of a calendar's list, in list order, Sunday entries included.
std::vector<TExportRecord> ExportRecordsOf(const TStdDato& calendar);

// The name of an export of a country's (and a region's) holidays of some years, as calendar
// programs show it: "Holidays Germany 2026", "Holidays Germany DE-BY 2025-2027".
std::string ExportName(TCountryLocale country, std::string_view region, int fromYear, int toYear);
// What such an export holds, for its description: "Holidays of Germany, Bavaria (DE-BY); kinds:
// public, local; law edition; 2026-2036"; `region` null for the whole country.
std::string ExportDescription(TCountryLocale country, const TRegion* region, TRules rules,
    TKinds kinds, int fromYear, int toYear);

// What an iCalendar export says of itself: NAME and X-WR-CALNAME, DESCRIPTION and X-WR-CALDESC
// (what it holds; none when empty), SOURCE (the address it is published at; none when empty).
// Every calendar also says METHOD:PUBLISH and that clients refresh it daily (REFRESH-INTERVAL,
// X-PUBLISHED-TTL). Names are cleaned and escaped as an event's are.
struct TCalendarProperties
{
    std::string Name = "Holidays";
    std::string Description = {};
    std::string Source = {};
};

// Writes one export to a stream as records arrive. Every format treats names alike: a byte that is
// no part of well-formed UTF-8 becomes U+FFFD, and so does a control character the format cannot
// carry (Text keeps only the tab and also replaces C1 controls, which a terminal would obey; CSV
// keeps tab, CR and LF inside quotes; JSON escapes them all; iCalendar keeps the tab, writes a
// line break as "\n" and CR LF or a lone CR as one line break).
// Text: one line per record, the long date of the writer's date settings, a blank and the name; a
// record of another kind than public ends with its kind in brackets, a half day's with its time
// (" [half 14:00]"), an own day with " [closed]" or " [open]". CSV (RFC 4180): header
// "date,country,region,native,english,kind,time,where,key", ISO dates, the region, the time, the
// place and the key empty where there is none, CRLF line ends, fields quoted where needed. JSON:
// one array of objects with the keys "date", "country", "region" (null for a national record),
// "native", "english", "kind", "time" (null where there is none), for an own day "source", "where"
// and last "key" (null where there is none). An own day's kind is "closed" or "open" in every
// format. iCalendar (RFC 5545): one VEVENT per record in the categories "Holidays" and its kind,
// and a regional one in its region's too ("Holidays,public,DE-BY"); all-day (DTSTART;VALUE=DATE
// and the next day as DTEND), but from its time to the day's end in floating local time for a
// record with an "HH:MM" time; no RRULE. Its UID names the holiday, never its names, so that a
// subscribed or imported calendar keeps the event: "YYYYMMDD-PLACE-WORD-KEY", the day; the
// country's code or the region's or area's in lower case ("de", "de-by", "us-ma-025"); "fixed"
// under the fixed tables, else the kind, or an own day's "closed" or "open"; the record's key, or
// for a record without one (an own day, one made by hand) "name-" and 16 hex digits of a hash of
// its native name; and "-observed" for an observed day
// ("20211224-us-public-christmas-day-observed"). TRANSP is OPAQUE for a day off (public, local,
// defacto, closure, an own day off) and TRANSPARENT for a half day, a bank day and an own working
// day; STATUS:CONFIRMED, SEQUENCE:0, and DTSTAMP and LAST-MODIFIED the tables' revision
// (kDataRevision), so the same records give the same bytes on any day; lines end in CRLF and are
// folded at 75 octets, never inside a character. Text lines and iCalendar summaries show the name
// of `language`; CSV and JSON carry both names.
class TExportWriter
{
public:
    // `calendarName` names the iCalendar calendar (NAME, X-WR-CALNAME); other formats ignore it.
    // `dates` gives the text lines their long dates (a copy is kept, so the bytes depend only on
    // what the caller gave); by default the process-wide settings as they are now.
    TExportWriter(std::ostream& out, TExportFormat format, TLanguage language,
        std::string_view calendarName = "Holidays",
        const TFormatSettings& dates = FormatSettings());
    // The same, the iCalendar calendar with all of its properties.
    TExportWriter(std::ostream& out, TExportFormat format, TLanguage language,
        const TCalendarProperties& properties, const TFormatSettings& dates = FormatSettings());
    ~TExportWriter();
    TExportWriter(const TExportWriter&) = delete;
    TExportWriter& operator=(const TExportWriter&) = delete;

    // Throws EConvertError for a record whose date is no day of 0001-01-01..9999-12-31.
    void Write(const TExportRecord& record);
    // Closes the JSON array or the calendar; nothing more may be written. Called once.
    void Finish();

private:
    class TImpl;
    std::unique_ptr<TImpl> FImpl;
};

// Every record through one writer, finished.
void Export(std::ostream& out, TExportFormat format, TLanguage language,
    std::span<const TExportRecord> records, std::string_view calendarName = "Holidays",
    const TFormatSettings& dates = FormatSettings());
void Export(std::ostream& out, TExportFormat format, TLanguage language,
    std::span<const TExportRecord> records, const TCalendarProperties& properties,
    const TFormatSettings& dates = FormatSettings());

// The answers below are small, and written whole. Names and codes are treated as in a
// TExportWriter of the same format, dates are ISO ("2026-12-25"), CSV lines end in CRLF under a
// header line, and JSON is indented by two. A format without Answers (iCalendar) has no form for
// them: asking for one is a caller's mistake, std::invalid_argument.

// A country's regions and areas. Text: a line each, an area's indented by two under its region,
// the code, blanks up to the longest code's column and two more, the native name and the English
// one in brackets where it differs. CSV "code,native,english,parent"; JSON an array of objects with
// the keys "code", "native", "english" and "parent" (an area's region; empty or null for a region).
void ExportRegions(std::ostream& out, TExportFormat format, std::span<const TRegion> regions);

// The working days from one day to another, both included, and the holidays that took a working
// day among them (their dates in that span, on no weekend day).
struct TWorkingDayCount
{
    TDateTime From, To;
    std::int64_t WorkingDays;
    std::vector<TExportRecord> Holidays;
};

// Text: the count on a line. CSV "from,to,working_days"; JSON an object with "from", "to",
// "working_days" and "holidays", an array of objects with "date", "region" (null for a national
// record) and "name", the name of `language`.
void ExportWorkingDayCount(
    std::ostream& out, TExportFormat format, TLanguage language, const TWorkingDayCount& count);

// The day a number of working days after (before, when negative) another.
struct TWorkingDaySum
{
    TDateTime From;
    std::int64_t WorkingDays;
    TDateTime Date;
};

// Text: the date on a line. CSV "from,working_days,date"; JSON an object with the same keys.
void ExportWorkingDaySum(std::ostream& out, TExportFormat format, const TWorkingDaySum& sum);

// A year's long weekends and bridge days. Text: "FIRST to LAST: N days off" a run, then "bridge
// day DATE: N days off with it" a bridge day. CSV "kind,first,last,days", a "run" row a run and a
// "bridge" row a bridge day (first and last its date); JSON an object with "year", "runs" (each
// "first", "last", "days") and "bridges" (each "date", "days").
void ExportLongWeekends(
    std::ostream& out, TExportFormat format, std::int32_t year, const TLongWeekends& weekends);

// Why a day is or is not a working day (TWorkCalendar::Explain). Text: "DATE: working day" or
// "DATE: day off", then a line a reason: "weekend: Saturday", "holiday: NAME" (with " [kind]"
// for another kind than public and ", REGION" for a region's), "not counted off: NAME [half
// 14:00]" for a holiday of a kind not counted as off, "closed: NAME (SOURCE)" and "open: NAME
// (SOURCE)" for own days. CSV "date,working,reason,name,kind,counts_as_off,region,source", a row a
// reason (reason "weekend", "holiday", "closed" or "open"; a working day without any reason has one
// row with the reason empty); JSON an object with "date", "working" and "reasons", each "reason",
// "name", "kind", "counts_as_off", "region" and "source" (null where none). Names in `language`.
void ExportExplanation(std::ostream& out, TExportFormat format, TLanguage language,
    const TDayExplanation& explanation);

// The length of the well-formed UTF-8 sequence that starts `text`: 1 to 4, or 0 where `text` is
// empty or starts with a byte that begins no well-formed sequence (overlong forms, surrogates and
// code points past U+10FFFF are ill-formed).
std::size_t Utf8SequenceLength(std::string_view text) noexcept;

// The holidays of one day. Text: the names of `language`, one a line, nothing for a day without
// any. The other formats: the records as Export writes them, so that a day without any has the
// format's empty form (a CSV header alone, "[]", a calendar without events).
void ExportHolidaysOfDay(std::ostream& out, TExportFormat format, TLanguage language,
    std::span<const TExportRecord> records, std::string_view calendarName = "Holidays");

// Whether a day is a working day and, for a day off, the names of what makes it one: the holidays
// counted off and the own days off. None for a working day, nor for a day off by the weekend
// alone.
struct TWorkingDayCheck
{
    TDateTime Date;
    bool Working;
    std::vector<std::string> DaysOff = {};
};

// Text: nothing for a working day, else a name a line, or "weekend" for a day off without any.
// CSV "date,working,name", a row a name (one row with the name empty where there is none); JSON
// an object with "date", "working" and "days_off", an array of the names. iCalendar has no form for
// it: std::invalid_argument.
void ExportWorkingDayCheck(std::ostream& out, TExportFormat format, const TWorkingDayCheck& check);

} // namespace holidaycal
