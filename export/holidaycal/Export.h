#pragma once

// Holidays leaving the program: as the window's text lines, CSV, JSON or iCalendar, written to a
// stream record by record, so an export of any length keeps flat memory.
// Threads: a TExportWriter belongs to one thread; the free functions may run on several at once.

#include <holidaycal/DateOps.h>
#include <holidaycal/FormatSettings.h>
#include <holidaycal/Holidays.h>
#include <holidaycal/StdDato.h>

#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <streambuf>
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
    std::string Region = {}; // the code of a region's own holiday ("DE-BY"); empty: national
};

enum class TExportFormat : std::uint8_t { Text, Csv, Json, ICalendar };

// "text", "csv", "json", "ics" and back; empty for another name. Names are lower case.
std::optional<TExportFormat> ExportFormatFromName(std::string_view name);
std::string_view ExportFormatName(TExportFormat format);
// Every format's name, in the enumeration's order: the one list front ends offer.
std::span<const std::string_view> ExportFormatNames();

// One record of a calendar's list as it is exported; the one conversion the command line, the
// window and the benchmarks share.
TExportRecord ExportRecordOf(const TStdDato& calendar, const THoliDay& holiday);
// The records of a calendar's list, in list order, Sunday entries included.
std::vector<TExportRecord> ExportRecordsOf(const TStdDato& calendar);

// The name of an export of a country's (and a region's) holidays of some years, as calendar
// programs show it: "Holidays Germany 2026", "Holidays Germany DE-BY 2025-2027".
std::string ExportName(TCountryLocale country, std::string_view region, int fromYear, int toYear);

// A failure to write an export: the message names the file and the reason.
class EExportError : public Exception
{
public:
    using Exception::Exception;
};

// Writes one export to a stream as records arrive. Every format treats names alike: a byte that is
// no part of well-formed UTF-8 becomes U+FFFD, and so does a control character the format cannot
// carry (Text keeps only the tab and also replaces C1 controls, which a terminal would obey; CSV
// keeps tab, CR and LF inside quotes; JSON escapes them all; iCalendar keeps the tab, writes a
// line break as "\n" and CR LF or a lone CR as one line break).
// Text: one line per record, the long date of the writer's date settings, a blank and the name. CSV
// (RFC 4180): header "date,country,region,native,english", ISO dates, the region empty for a
// national record, CRLF line ends, fields quoted where needed. JSON: one array of objects with the
// keys "date", "country", "region" (null for a national record), "native" and "english". iCalendar
// (RFC 5545): one all-day, transparent VEVENT per record in the category "Holidays", and a regional
// one in its region's too ("Holidays,DE-BY"); its UID is the same whenever the same holiday (date,
// country, region, edition, native name) is exported again; DTSTAMP is the holiday's own date, so
// the same records give the same bytes; lines end in CRLF and are folded at 75 octets, never inside
// a character. Text lines and iCalendar summaries show the name of `language`; CSV and JSON carry
// both names.
class TExportWriter
{
public:
    // `calendarName` names the iCalendar calendar (X-WR-CALNAME); the other formats ignore it.
    // `dates` gives the text lines their long dates (a copy is kept, so the bytes depend only on
    // what the caller gave); by default the process-wide settings as they are now.
    TExportWriter(std::ostream& out, TExportFormat format, TLanguage language,
        std::string_view calendarName = "Holidays",
        const TFormatSettings& dates = FormatSettings());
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

// The length of the well-formed UTF-8 sequence that starts `text`: 1 to 4, or 0 where `text` is
// empty or starts with a byte that begins no well-formed sequence (overlong forms, surrogates and
// code points past U+10FFFF are ill-formed).
std::size_t Utf8SequenceLength(std::string_view text) noexcept;

// An output stream buffer over a file descriptor it does not own (standard output, say): writes
// in blocks of 64 KiB, retries interrupted and short writes, and keeps the first error number,
// after which every write fails, so a stream on it fails too.
class TDescriptorBuffer : public std::streambuf
{
public:
    explicit TDescriptorBuffer(int fd);
    TDescriptorBuffer(const TDescriptorBuffer&) = delete;
    TDescriptorBuffer& operator=(const TDescriptorBuffer&) = delete;
    // The errno of the first failed write (EPIPE for a closed pipe), or 0.
    int Error() const { return FError; }

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    bool Drain();

    int FFd;
    int FError = 0;
    std::array<char, 64 * 1024> FBuffer;
};

// Writes a file completely or not at all, as the shell's `>` would name it: `write` fills a new
// temporary file beside the target, which then replaces it. Throws EExportError
// ("Cannot write \"<path>\": <reason>") when the file cannot be made, written, synced or renamed,
// and any exception of `write`; the temporary file is gone either way and the target untouched.
// - A symbolic link is followed, as `>` does: the file it names is replaced, in that file's
//   folder, and a dangling link gets the file it names. A hard-linked file is replaced: its other
//   names keep the old contents.
// - A device or FIFO ("/dev/null", "/dev/stdout" on a terminal or pipe, a named pipe) is written
//   straight into, opened for writing and never replaced; such a write is not all-or-nothing. A
//   directory ("Is a directory"), a name ending in "/" and a socket are refused.
// - The temporary file is ".<name>.holidaycal-XXXXXX" (".holidaycal-XXXXXX" beside a name too
//   long for that), made with O_EXCL and written only through its own descriptor, never opened
//   again by name; it is checked to be still the file written before it is renamed.
// - A new file gets mode 0666 less the umask, applied by the kernel. A replaced file keeps its
//   permission bits without setuid, setgid and sticky, and its owner and group where the process
//   may set them (root may; another user keeps what it can, silently).
// - The data is synced before the rename and the folder after it.
void WriteFileAtomically(const std::string& path, const std::function<void(std::ostream&)>& write);

// Removes the temporary files of the writes under way, for a signal handler that ends the process
// (the command line's on SIGINT, SIGTERM and SIGHUP): async-signal-safe, and the writes it
// interrupts must not go on.
void RemovePendingTemporaryFiles() noexcept;

} // namespace holidaycal
