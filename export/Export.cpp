#include <holidaycal/Export.h>

#include <holidaycal/FormatSettings.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ostream>

#include <sys/stat.h>
#include <unistd.h>

#include <libical/ical.h>
#include <nlohmann/json.hpp>

namespace holidaycal {
namespace {

// clang-format off
constexpr std::string_view kCountryCodes[kCountryCount] = {
    "DE", // Germany
    "DK", // Denmark
    "NO", // Norway
    "SE", // Sweden
    "US", // USA
    "GL", // Greenland
    "FR", // France
};
constexpr std::string_view kFormatNames[] = {"text", "csv", "json", "ics"};
// clang-format on

constexpr std::string_view kEditionNames[] = {"fixed", "law"};

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

TSplitDate CheckedDay(TDateTime date)
{
    const TSplitDate split = SplitDate(date);
    if (split.Year == 0 || split.Year > 9999)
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
// "20261225-DK-law-<FNV-1a of the native name>@holidaycal".
std::string Uid(const TExportRecord& record, const std::string& basicDate)
{
    std::uint64_t hash = 14'695'981'039'346'656'037ULL;
    for (const unsigned char c : record.NativeName) {
        hash ^= c;
        hash *= 1'099'511'628'211ULL;
    }
    char hex[24];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    const std::string_view code = CountryCode(record.Country);
    return basicDate + "-" + std::string(code.empty() ? "XX" : code) + "-"
        + std::string(EditionName(record.Rules)) + "-" + hex + "@holidaycal";
}

// A date property from its text: libical's own time values stop at the year 3000.
icalproperty* DateProperty(
    icalproperty_kind kind, icalvalue_kind valueKind, const std::string& text)
{
    icalproperty* property = icalproperty_new(kind);
    icalproperty_set_value(property, icalvalue_new_from_string(valueKind, text.c_str()));
    return property;
}

// libical's text of a component, which it allocates.
std::string IcalText(icalcomponent* component)
{
    char* text = icalcomponent_as_ical_string_r(component);
    std::string result = text != nullptr ? text : "";
    std::free(text);
    return result;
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
    TImpl(
        std::ostream& out, TExportFormat format, TLanguage language, std::string_view calendarName)
        : FOut(out)
        , FFormat(format)
        , FLanguage(language)
    {
        switch (FFormat) {
        case TExportFormat::Text:
        case TExportFormat::Json:
            break;
        case TExportFormat::Csv:
            FOut << "date,country,native,english\r\n";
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
            const TFormatSettings& settings = FormatSettings();
            FOut << FormatDate(record.Date, settings.LongDateFormat, settings.Locale) << ' '
                 << NameOf(record, FLanguage) << '\n';
            break;
        }
        case TExportFormat::Csv:
            FOut << DateText(date) << ',' << CountryCode(record.Country) << ',';
            WriteCsvField(FOut, record.NativeName);
            FOut << ',';
            WriteCsvField(FOut, record.EnglishName);
            FOut << "\r\n";
            break;
        case TExportFormat::Json: {
            nlohmann::ordered_json object;
            object["date"] = DateText(date);
            object["country"] = CountryCode(record.Country);
            object["native"] = record.NativeName;
            object["english"] = record.EnglishName;
            // Names are UTF-8; a stray invalid byte becomes U+FFFD rather than failing the export.
            FOut << (FCount == 0 ? "[\n  " : ",\n  ")
                 << object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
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
        icalproperty* name = icalproperty_new_x(std::string(calendarName).c_str());
        icalproperty_set_x_name(name, "X-WR-CALNAME");
        icalcomponent_add_property(calendar.Component, name);
        const std::string text = IcalText(calendar.Component);
        const std::size_t end = text.rfind("END:VCALENDAR");
        FOut << text.substr(0, end);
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
        const TSplitDate next = SplitDate(std::trunc(record.Date) + 1);
        if (next.Year > 9999) {
            // The next day has a five-digit year, which iCalendar cannot write: a day's length
            // says the same.
            icalcomponent_add_property(
                e, icalproperty_new_duration(icaldurationtype_from_int(24 * 60 * 60)));
        } else {
            icalcomponent_add_property(
                e, DateProperty(ICAL_DTEND_PROPERTY, ICAL_DATE_VALUE, DateText(next, "")));
        }
        icalcomponent_add_property(e, icalproperty_new_summary(NameOf(record, FLanguage).c_str()));
        icalcomponent_add_property(e, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
        icalcomponent_add_property(e, icalproperty_new_categories("Holidays"));
        FOut << IcalText(e);
    }

    std::ostream& FOut;
    TExportFormat FFormat;
    TLanguage FLanguage;
    std::size_t FCount = 0;
    bool FFinished = false;
    std::string FCalendarEnd;
};

TExportWriter::TExportWriter(
    std::ostream& out, TExportFormat format, TLanguage language, std::string_view calendarName)
    : FImpl(std::make_unique<TImpl>(out, format, language, calendarName))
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
    std::span<const TExportRecord> records, std::string_view calendarName)
{
    TExportWriter writer(out, format, language, calendarName);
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

std::string_view ExportFormatName(TExportFormat format)
{
    const auto index = static_cast<std::size_t>(format);
    return index < std::size(kFormatNames) ? kFormatNames[index] : std::string_view {};
}

std::string_view CountryCode(TCountryLocale country)
{
    const auto index = static_cast<std::size_t>(country);
    return index < std::size(kCountryCodes) ? kCountryCodes[index] : std::string_view {};
}

std::optional<TCountryLocale> CountryFromText(std::string_view text)
{
    for (int i = 0; i < kCountryCount; ++i) {
        const auto country = static_cast<TCountryLocale>(i);
        if (EqualsIgnoringCase(text, kCountryCodes[i])
            || EqualsIgnoringCase(text, CountryNames[country]))
            return country;
    }
    return std::nullopt;
}

std::vector<TExportRecord> ExportRecordsOf(const TStdDato& calendar)
{
    std::vector<TExportRecord> records;
    records.reserve(static_cast<std::size_t>(calendar.Count()));
    for (const THoliDay& h : calendar)
        records.push_back(
            {calendar.Country(), h.Date(), h.NativeName(), h.EnglishName(), calendar.Rules()});
    return records;
}

void WriteFileAtomically(const std::string& path, const std::function<void(std::ostream&)>& write)
{
    const auto fail = [&](int error) {
        throw EExportError("Cannot write \"" + path + "\": " + std::strerror(error));
    };
    std::string temporary = path + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
        fail(errno);
    // mkstemp makes the file private; the export gets the mode a new file would get, or keeps
    // the mode of the file it replaces.
    struct stat existing
    {
    };
    mode_t mode = 0;
    if (stat(path.c_str(), &existing) == 0) {
        mode = existing.st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    fchmod(fd, mode);
    close(fd);
    // Removes the temporary file on every path that does not rename it.
    struct TRemover
    {
        const std::string* Path;
        ~TRemover()
        {
            if (Path != nullptr)
                std::remove(Path->c_str());
        }
    } remover {&temporary};
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            fail(errno != 0 ? errno : EIO);
        write(out);
        out.flush();
        if (!out)
            fail(errno != 0 ? errno : EIO);
        out.close();
        if (!out)
            fail(errno != 0 ? errno : EIO);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
        fail(errno);
    remover.Path = nullptr;
}

} // namespace holidaycal
