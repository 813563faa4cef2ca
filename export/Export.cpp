#include <holidaycal/Export.h>

#include "ExportFileCalls.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <ostream>
#include <streambuf>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <libical/ical.h>
#include <nlohmann/json.hpp>

namespace holidaycal {
namespace {

// clang-format off
constexpr std::string_view kFormatNames[] = {"text", "csv", "json", "ics"};
// clang-format on

constexpr std::string_view kEditionNames[] = {"fixed", "law"};

TSplitDate CheckedDay(TDateTime date)
{
    const TSplitDate split = SplitDate(date);
    if (split.Year < kFirstYear || split.Year > kLastYear)
        throw EConvertError(kBadEncode);
    return split;
}

// "2026-12-25" with separator "-", "20261225" (iCalendar's form) with none.
std::string DateText(const TSplitDate& date, std::string_view separator = "-")
{
    char text[32];
    std::snprintf(text, sizeof text, "%04u%.*s%02u%.*s%02u", unsigned(date.Year),
        int(separator.size()), separator.data(), unsigned(date.Month), int(separator.size()),
        separator.data(), unsigned(date.Day));
    return text;
}

std::string_view EditionName(TRules rules)
{
    return rules == TRules::Law ? kEditionNames[1] : kEditionNames[0];
}

const std::string& NameOf(const TExportRecord& record, TLanguage language)
{
    return language == TLanguage::hdEnglish ? record.EnglishName : record.NativeName;
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

// What a format does with the control characters it cannot carry as they are.
enum class TControls : std::uint8_t {
    Text, // keeps the tab; C0, DEL and C1 become U+FFFD
    Csv, // keeps tab, CR and LF, which quoting carries; other C0 and DEL become U+FFFD
    Json, // keeps every one, for the JSON writer to escape
    ICalendar, // keeps the tab and LF (written "\n"); CR LF and a lone CR become LF; others U+FFFD
};

// A name as a format may carry it: well-formed UTF-8, each ill-formed byte as U+FFFD, and the
// control characters the format cannot carry replaced. Most names need nothing, and are returned
// as they are.
std::string CleanText(std::string_view text, TControls controls)
{
    const auto clean = [controls](std::string_view rest, std::size_t length) {
        const auto byte = static_cast<unsigned char>(rest[0]);
        if (length == 0)
            return false;
        if (length == 2 && byte == 0xC2 && static_cast<unsigned char>(rest[1]) < 0xA0)
            return controls != TControls::Text; // C1
        if (length > 1 || (byte >= 0x20 && byte != 0x7F) || byte == '\t')
            return true;
        switch (controls) {
        case TControls::Json:
            return true;
        case TControls::Csv:
            return byte == '\r' || byte == '\n';
        case TControls::ICalendar:
            return byte == '\n';
        case TControls::Text:
            break;
        }
        return false;
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t length = Utf8SequenceLength(text.substr(i));
        if (!clean(text.substr(i), length))
            break;
        i += length;
    }
    if (i == text.size())
        return std::string(text);
    std::string result(text.substr(0, i));
    while (i < text.size()) {
        const std::string_view rest = text.substr(i);
        const std::size_t length = Utf8SequenceLength(rest);
        if (clean(rest, length)) {
            result += rest.substr(0, length);
            i += length;
        } else if (controls == TControls::ICalendar && rest[0] == '\r') {
            result += '\n';
            i += rest.starts_with("\r\n") ? 2 : 1;
        } else {
            result += kReplacement;
            i += length == 0 ? 1 : length;
        }
    }
    return result;
}

// RFC 4180: a field with a comma, a quote or a line break is quoted, its quotes doubled.
void WriteCsvField(std::ostream& out, std::string_view field)
{
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        out << field;
        return;
    }
    out << '"';
    for (const char c : field) {
        if (c == '"')
            out << '"';
        out << c;
    }
    out << '"';
}

// The same holiday keeps its UID from export to export, so that importing again updates it:
// "20261225-DK-law-<FNV-1a of the native name>@holidaycal", a region's own holiday with its code
// in place of the country's: "20261225-DE-BY-law-...".
std::string Uid(const TExportRecord& record, const std::string& basicDate)
{
    std::uint64_t hash = 14'695'981'039'346'656'037ULL;
    for (const unsigned char c : record.NativeName) {
        hash ^= c;
        hash *= 1'099'511'628'211ULL;
    }
    char hex[24];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    const std::string_view country = CountryCode(record.Country);
    const std::string code = !record.Region.empty() ? record.Region
        : country.empty()                           ? std::string("XX")
                                                    : std::string(country);
    return basicDate + "-" + code + "-" + std::string(EditionName(record.Rules)) + "-" + hex
        + "@holidaycal";
}

// A date property from its text: libical's own time values stop at the year 3000.
icalproperty* DateProperty(
    icalproperty_kind kind, icalvalue_kind valueKind, const std::string& text)
{
    icalproperty* property = icalproperty_new(kind);
    icalproperty_set_value(property, icalvalue_new_from_string(valueKind, text.c_str()));
    return property;
}

// iCalendar lines folded again: libical folds at octets of its own choosing, once between the
// CR and the LF of a line's end.
std::string Refolded(std::string_view text)
{
    // Unfolded: every CRLF followed by a blank or a tab goes. The text holds no other CR.
    std::string unfolded;
    unfolded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "\r\n") == 0 && i + 2 < text.size()
            && (text[i + 2] == ' ' || text[i + 2] == '\t'))
            i += 2;
        else
            unfolded += text[i];
    }
    // Folded at 75 octets a line, the continuation's leading blank counted, never inside a
    // character: a UTF-8 continuation byte never starts a piece.
    constexpr std::size_t kLineOctets = 75;
    std::string folded;
    folded.reserve(unfolded.size() + unfolded.size() / 32);
    std::size_t start = 0;
    while (start < unfolded.size()) {
        std::size_t end = unfolded.find("\r\n", start);
        if (end == std::string::npos)
            end = unfolded.size();
        std::size_t piece = start;
        std::size_t room = kLineOctets;
        while (end - piece > room) {
            std::size_t cut = piece + room;
            while (cut > piece + 1 && (static_cast<unsigned char>(unfolded[cut]) & 0xC0) == 0x80)
                --cut;
            folded.append(unfolded, piece, cut - piece).append("\r\n ");
            piece = cut;
            room = kLineOctets - 1;
        }
        folded.append(unfolded, piece, end - piece).append("\r\n");
        start = end + 2;
    }
    return folded;
}

// libical's text, which it allocates.
std::string Taken(char* text)
{
    std::string result = text != nullptr ? text : "";
    std::free(text);
    return result;
}

std::string IcalText(icalcomponent* component)
{
    return Refolded(Taken(icalcomponent_as_ical_string_r(component)));
}

struct TIcalComponent
{
    explicit TIcalComponent(icalcomponent_kind kind)
        : Component(icalcomponent_new(kind))
    { }
    ~TIcalComponent() { icalcomponent_free(Component); }
    TIcalComponent(const TIcalComponent&) = delete;
    TIcalComponent& operator=(const TIcalComponent&) = delete;
    icalcomponent* Component;
};

} // namespace

class TExportWriter::TImpl
{
public:
    TImpl(std::ostream& out, TExportFormat format, TLanguage language,
        std::string_view calendarName, const TFormatSettings& dates)
        : FOut(out)
        , FFormat(format)
        , FLanguage(language)
        , FDates(dates)
    {
        switch (FFormat) {
        case TExportFormat::Text:
        case TExportFormat::Json:
            break;
        case TExportFormat::Csv:
            FOut << "date,country,region,native,english\r\n";
            break;
        case TExportFormat::ICalendar:
            StartCalendar(calendarName);
            break;
        }
    }

    void Write(const TExportRecord& record)
    {
        const TSplitDate date = CheckedDay(record.Date);
        switch (FFormat) {
        case TExportFormat::Text: {
            FOut << FormatDate(record.Date, FDates.LongDateFormat, FDates.Locale) << ' '
                 << CleanText(NameOf(record, FLanguage), TControls::Text) << '\n';
            break;
        }
        case TExportFormat::Csv:
            FOut << DateText(date) << ',' << CountryCode(record.Country) << ',';
            WriteCsvField(FOut, CleanText(record.Region, TControls::Csv));
            FOut << ',';
            WriteCsvField(FOut, CleanText(record.NativeName, TControls::Csv));
            FOut << ',';
            WriteCsvField(FOut, CleanText(record.EnglishName, TControls::Csv));
            FOut << "\r\n";
            break;
        case TExportFormat::Json: {
            nlohmann::ordered_json object;
            object["date"] = DateText(date);
            object["country"] = CountryCode(record.Country);
            if (record.Region.empty())
                object["region"] = nullptr;
            else
                object["region"] = CleanText(record.Region, TControls::Json);
            object["native"] = CleanText(record.NativeName, TControls::Json);
            object["english"] = CleanText(record.EnglishName, TControls::Json);
            FOut << (FCount == 0 ? "[\n  " : ",\n  ") << object.dump();
            break;
        }
        case TExportFormat::ICalendar:
            WriteEvent(record, date);
            break;
        }
        ++FCount;
    }

    void Finish()
    {
        if (FFinished)
            return;
        FFinished = true;
        if (FFormat == TExportFormat::Json)
            FOut << (FCount == 0 ? "[]\n" : "\n]\n");
        else if (FFormat == TExportFormat::ICalendar)
            FOut << FCalendarEnd;
        FOut.flush();
    }

private:
    // The calendar's own lines come from libical, written before the first event; its closing
    // line is kept for Finish, so events stream between them.
    void StartCalendar(std::string_view calendarName)
    {
        TIcalComponent calendar(ICAL_VCALENDAR_COMPONENT);
        icalcomponent_add_property(
            calendar.Component, icalproperty_new_prodid("-//holiday-calendar//holidaycal//EN"));
        icalcomponent_add_property(calendar.Component, icalproperty_new_version("2.0"));
        icalcomponent_add_property(calendar.Component, icalproperty_new_calscale("GREGORIAN"));
        const std::string text = IcalText(calendar.Component);
        const std::size_t end = text.rfind("END:VCALENDAR");
        // libical leaves "," and ";" unescaped in an X property: the name is written as the TEXT
        // value it is, escaped by libical as such.
        icalvalue* name = icalvalue_new_text(CleanText(calendarName, TControls::ICalendar).c_str());
        const std::string escaped = Taken(icalvalue_as_ical_string_r(name));
        icalvalue_free(name);
        FOut << text.substr(0, end) << Refolded("X-WR-CALNAME:" + escaped + "\r\n");
        FCalendarEnd = text.substr(end);
    }

    void WriteEvent(const TExportRecord& record, const TSplitDate& date)
    {
        TIcalComponent event(ICAL_VEVENT_COMPONENT);
        icalcomponent* e = event.Component;
        const std::string day = DateText(date, "");
        icalcomponent_add_property(e, icalproperty_new_uid(Uid(record, day).c_str()));
        icalcomponent_add_property(
            e, DateProperty(ICAL_DTSTAMP_PROPERTY, ICAL_DATETIME_VALUE, day + "T000000Z"));
        icalcomponent_add_property(e, DateProperty(ICAL_DTSTART_PROPERTY, ICAL_DATE_VALUE, day));
        // The day after the start's own day, however the record's time of day rounds.
        const TSplitDate next = SplitDate(ComposeDate(date.Year, date.Month, date.Day) + 1);
        if (next.Year > kLastYear) {
            // The next day has a five-digit year, which iCalendar cannot write: a day's length
            // says the same.
            icalcomponent_add_property(
                e, icalproperty_new_duration(icaldurationtype_from_int(24 * 60 * 60)));
        } else {
            icalcomponent_add_property(
                e, DateProperty(ICAL_DTEND_PROPERTY, ICAL_DATE_VALUE, DateText(next, "")));
        }
        icalcomponent_add_property(e,
            icalproperty_new_summary(
                CleanText(NameOf(record, FLanguage), TControls::ICalendar).c_str()));
        icalcomponent_add_property(e, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
        const std::string categories = record.Region.empty()
            ? std::string("Holidays")
            : "Holidays," + CleanText(record.Region, TControls::ICalendar);
        icalcomponent_add_property(e, icalproperty_new_categories(categories.c_str()));
        FOut << IcalText(e);
    }

    std::ostream& FOut;
    TExportFormat FFormat;
    TLanguage FLanguage;
    TFormatSettings FDates;
    std::size_t FCount = 0;
    bool FFinished = false;
    std::string FCalendarEnd;
};

TExportWriter::TExportWriter(std::ostream& out, TExportFormat format, TLanguage language,
    std::string_view calendarName, const TFormatSettings& dates)
    : FImpl(std::make_unique<TImpl>(out, format, language, calendarName, dates))
{ }

TExportWriter::~TExportWriter() = default;

void TExportWriter::Write(const TExportRecord& record)
{
    FImpl->Write(record);
}

void TExportWriter::Finish()
{
    FImpl->Finish();
}

void Export(std::ostream& out, TExportFormat format, TLanguage language,
    std::span<const TExportRecord> records, std::string_view calendarName,
    const TFormatSettings& dates)
{
    TExportWriter writer(out, format, language, calendarName, dates);
    for (const TExportRecord& record : records)
        writer.Write(record);
    writer.Finish();
}

std::optional<TExportFormat> ExportFormatFromName(std::string_view name)
{
    for (std::size_t i = 0; i < std::size(kFormatNames); ++i) {
        if (name == kFormatNames[i])
            return static_cast<TExportFormat>(i);
    }
    return std::nullopt;
}

std::span<const std::string_view> ExportFormatNames()
{
    return kFormatNames;
}

std::string_view ExportFormatName(TExportFormat format)
{
    const auto index = static_cast<std::size_t>(format);
    return index < std::size(kFormatNames) ? kFormatNames[index] : std::string_view {};
}

TExportRecord ExportRecordOf(const TStdDato& calendar, const THoliDay& holiday)
{
    return {calendar.Country(), holiday.Date(), holiday.NativeName(), holiday.EnglishName(),
        calendar.Rules(), holiday.Region()};
}

std::vector<TExportRecord> ExportRecordsOf(const TStdDato& calendar)
{
    std::vector<TExportRecord> records;
    records.reserve(static_cast<std::size_t>(calendar.Count()));
    for (const THoliDay& h : calendar)
        records.push_back(ExportRecordOf(calendar, h));
    return records;
}

std::string ExportName(TCountryLocale country, std::string_view region, int fromYear, int toYear)
{
    // Appended piece by piece: g++ 12 sees a false overlap in "-" + std::to_string(...).
    std::string name = "Holidays ";
    name += CountryNames[country];
    name += ' ';
    if (!region.empty()) {
        name += region;
        name += ' ';
    }
    name += std::to_string(fromYear);
    if (toYear != fromYear) {
        name += '-';
        name += std::to_string(toYear);
    }
    return name;
}

std::size_t Utf8SequenceLength(std::string_view text) noexcept
{
    if (text.empty())
        return 0;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    // The second byte's range depends on the lead (Unicode's table of well-formed sequences).
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    }
    return length;
}

namespace detail {

TFileCalls& FileCalls()
{
    static TFileCalls calls {::fsync, ::rename};
    return calls;
}

} // namespace detail

namespace {

// The temporary files of the writes under way, for RemovePendingTemporaryFiles. A write that
// finds every slot taken still cleans up after itself, only not from a signal handler.
std::array<std::atomic<const char*>, 16> gPending {};

class TPendingFile
{
public:
    explicit TPendingFile(const char* path)
    {
        for (auto& slot : gPending) {
            const char* expected = nullptr;
            if (slot.compare_exchange_strong(expected, path)) {
                FSlot = &slot;
                break;
            }
        }
    }
    ~TPendingFile()
    {
        if (FSlot != nullptr)
            FSlot->store(nullptr);
    }
    TPendingFile(const TPendingFile&) = delete;
    TPendingFile& operator=(const TPendingFile&) = delete;

private:
    std::atomic<const char*>* FSlot = nullptr;
};

// Fills `fd` through `write`; the error number of the first failed write, or 0.
int WriteThrough(int fd, const std::function<void(std::ostream&)>& write)
{
    TDescriptorBuffer buffer(fd);
    std::ostream out(&buffer);
    write(out);
    out.flush();
    if (buffer.Error() != 0)
        return buffer.Error();
    return out ? 0 : EIO;
}

class TDescriptor
{
public:
    explicit TDescriptor(int fd)
        : FFd(fd)
    { }
    ~TDescriptor()
    {
        if (FFd >= 0)
            ::close(FFd);
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    int Get() const { return FFd; }
    // Closes now, with the result: a write error may show only here.
    int Close()
    {
        const int result = ::close(FFd);
        FFd = -1;
        return result;
    }

private:
    int FFd;
};

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// What the shell's `>` would open for `path`: the path with its symbolic links followed (the
// last one may dangle), and what is there; `exists` false where nothing is.
struct TTarget
{
    std::string Path;
    bool Exists = false;
    struct stat Status
    {
    };
};

// Follows the links at the end of `path`, as open() does, up to its limit of 40.
int ResolveTarget(const std::string& path, TTarget& target)
{
    target.Path = path;
    for (int links = 0;; ++links) {
        if (::lstat(target.Path.c_str(), &target.Status) != 0) {
            if (errno != ENOENT)
                return errno;
            target.Exists = false;
            return 0;
        }
        target.Exists = true;
        if (!S_ISLNK(target.Status.st_mode))
            return 0;
        if (links == 40)
            return ELOOP;
        std::string link(PATH_MAX, '\0');
        const ssize_t length = ::readlink(target.Path.c_str(), link.data(), link.size());
        if (length < 0)
            return errno;
        link.resize(static_cast<std::size_t>(length));
        target.Path = link.starts_with('/') ? link : FolderOf(target.Path) + "/" + link;
    }
}

// A name that cannot be guessed ahead, beside `path`, that says whose it is; shorter beside a
// name that leaves no room for the long form.
std::string TemporaryName(const std::string& path)
{
    constexpr std::string_view kTag = ".holidaycal-";
    constexpr std::size_t kRandom = 6;
    constexpr std::size_t kNameMax = 255;
    const std::size_t slash = path.rfind('/');
    const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    std::string temporary = path.substr(0, slash == std::string::npos ? 0 : slash + 1);
    if (1 + name.size() + kTag.size() + kRandom <= kNameMax)
        temporary += "." + name;
    temporary += kTag;
    constexpr std::string_view kLetters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char random[kRandom] {};
    if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
        // Never short for 6 bytes once the pool is ready; the clock still makes clashes rare.
        const auto seed =
            static_cast<std::uint64_t>(std::time(nullptr)) ^ std::uint64_t(::getpid());
        for (std::size_t i = 0; i < kRandom; ++i)
            random[i] = static_cast<unsigned char>(seed >> (8 * i));
    }
    for (const unsigned char r : random)
        temporary += kLetters[r % kLetters.size()];
    return temporary;
}

// A device or FIFO, written into as the shell would.
void WriteInto(const std::string& path, const std::function<void(std::ostream&)>& write,
    const std::function<void(int)>& fail)
{
    TDescriptor fd(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    if (fd.Get() < 0)
        fail(errno);
    if (const int error = WriteThrough(fd.Get(), write))
        fail(error);
    if (fd.Close() != 0)
        fail(errno);
}

} // namespace

TDescriptorBuffer::TDescriptorBuffer(int fd)
    : FFd(fd)
{
    setp(FBuffer.data(), FBuffer.data() + FBuffer.size());
}

TDescriptorBuffer::int_type TDescriptorBuffer::overflow(int_type c)
{
    if (!Drain())
        return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int TDescriptorBuffer::sync()
{
    return Drain() ? 0 : -1;
}

bool TDescriptorBuffer::Drain()
{
    const char* data = pbase();
    std::size_t size = static_cast<std::size_t>(pptr() - pbase());
    while (size > 0 && FError == 0) {
        const ssize_t written = ::write(FFd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            FError = written < 0 ? errno : EIO;
            break;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    setp(FBuffer.data(), FBuffer.data() + FBuffer.size());
    return FError == 0;
}

void WriteFileAtomically(const std::string& path, const std::function<void(std::ostream&)>& write)
{
    const auto failBecause = [&](const std::string& reason) {
        throw EExportError("Cannot write \"" + path + "\": " + reason);
    };
    const std::function<void(int)> fail = [&](int error) { failBecause(std::strerror(error)); };
    if (path.empty())
        fail(ENOENT);
    if (path.back() == '/')
        fail(EISDIR);
    TTarget target;
    if (const int error = ResolveTarget(path, target))
        fail(error);
    if (target.Exists) {
        const mode_t type = target.Status.st_mode & S_IFMT;
        if (type == S_IFDIR)
            fail(EISDIR);
        if (type == S_IFCHR || type == S_IFBLK || type == S_IFIFO)
            return WriteInto(target.Path, write, fail);
        if (type != S_IFREG)
            failBecause("not a regular file, device or pipe");
    }

    std::string temporary;
    int created = -1;
    for (int attempt = 0; attempt < 100 && created < 0; ++attempt) {
        temporary = TemporaryName(target.Path);
        // The kernel applies the umask to 0666, as for any new file.
        created = ::open(temporary.c_str(),
            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
        if (created < 0 && errno != EEXIST)
            fail(errno);
    }
    if (created < 0)
        fail(EEXIST);
    TDescriptor fd(created);
    const TPendingFile pending(temporary.c_str());
    // Removes the temporary file on every path that does not rename it.
    struct TRemover
    {
        const std::string* Path;
        ~TRemover()
        {
            if (Path != nullptr)
                ::unlink(Path->c_str());
        }
    } remover {&temporary};

    if (target.Exists) {
        const struct stat& old = target.Status;
        if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid())
            && ::fchown(fd.Get(), old.st_uid, old.st_gid) != 0) {
            // Without the right to give the file away, the group where the user may; if not even
            // that, the file is the user's, as any file they make.
            if (::fchown(fd.Get(), uid_t(-1), old.st_gid) != 0) { }
        }
        if (::fchmod(fd.Get(), old.st_mode & 0777) != 0)
            fail(errno);
    }
    if (const int error = WriteThrough(fd.Get(), write))
        fail(error);
    if (detail::FileCalls().Fsync(fd.Get()) != 0)
        fail(errno);
    // The name must still be the file written: in a folder others may write, it can be swapped.
    struct stat written
    {
    }, named {};
    if (::fstat(fd.Get(), &written) != 0)
        fail(errno);
    if (::lstat(temporary.c_str(), &named) != 0 || named.st_dev != written.st_dev
        || named.st_ino != written.st_ino)
        failBecause("its temporary file was replaced by another program");
    if (fd.Close() != 0)
        fail(errno);
    if (detail::FileCalls().Rename(temporary.c_str(), target.Path.c_str()) != 0)
        fail(errno);
    remover.Path = nullptr;
    // The rename itself is durable only once the folder is synced; some file systems cannot
    // sync a folder (EINVAL), and have nothing to sync there.
    TDescriptor folder(::open(FolderOf(target.Path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() < 0)
        fail(errno);
    if (detail::FileCalls().Fsync(folder.Get()) != 0 && errno != EINVAL)
        fail(errno);
}

void RemovePendingTemporaryFiles() noexcept
{
    for (auto& slot : gPending) {
        if (const char* path = slot.exchange(nullptr))
            ::unlink(path);
    }
}

} // namespace holidaycal
