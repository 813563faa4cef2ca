#pragma once

// Holidays leaving the program: as the window's text lines, CSV, JSON or iCalendar, written to a
// stream record by record, so an export of any length keeps flat memory.

#include <holidaycal/DateOps.h>
#include <holidaycal/Holidays.h>
#include <holidaycal/StdDato.h>

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace holidaycal {

// One holiday as it is exported.
struct TExportRecord
{
    TCountryLocale Country;
    TDateTime Date; // a whole day in 0001-01-01..9999-12-31
    std::string NativeName;
    std::string EnglishName;
    TRules Rules;
};

enum class TExportFormat : std::uint8_t { Text, Csv, Json, ICalendar };

// "text", "csv", "json", "ics" and back; empty for another name. Names are lower case.
std::optional<TExportFormat> ExportFormatFromName(std::string_view name);
std::string_view ExportFormatName(TExportFormat format);

// The ISO 3166 code, "DE" ... "FR"; empty for a value outside the enumeration.
std::string_view CountryCode(TCountryLocale country);
// A code or an English country name in any case ("dk", "Denmark", "usa"); empty for others.
std::optional<TCountryLocale> CountryFromText(std::string_view text);

// The records of a calendar's list, in list order, Sunday entries included.
std::vector<TExportRecord> ExportRecordsOf(const TStdDato& calendar);

// A failure to write an export: the message names the file and the reason.
class EExportError : public Exception
{
public:
    using Exception::Exception;
};

// Writes one export to a stream as records arrive. Text: one line per record, the long date of
// FormatSettings(), a blank and the name. CSV (RFC 4180): header "date,country,native,english",
// ISO dates, CRLF line ends, fields quoted where needed. JSON: one array of objects with the keys
// "date", "country", "native" and "english". iCalendar (RFC 5545): one all-day, transparent
// VEVENT per record in the category "Holidays", whose UID is the same whenever the same holiday
// (date, country, edition, native name) is exported again; DTSTAMP is the holiday's own date, so
// the same records give the same bytes. Text lines and iCalendar summaries show the name of
// `language`; CSV and JSON carry both names.
class TExportWriter
{
public:
    // `calendarName` names the iCalendar calendar (X-WR-CALNAME); the other formats ignore it.
    TExportWriter(std::ostream& out, TExportFormat format, TLanguage language,
        std::string_view calendarName = "Holidays");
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
    std::span<const TExportRecord> records, std::string_view calendarName = "Holidays");

// Writes a file completely or not at all: `write` fills a temporary file beside `path`, which
// then replaces `path`. Throws EExportError ("Cannot write \"<path>\": <reason>") when the file
// cannot be made, written or renamed, and any exception of `write`; the temporary file is gone
// either way and `path` untouched.
void WriteFileAtomically(const std::string& path, const std::function<void(std::ostream&)>& write);

} // namespace holidaycal
