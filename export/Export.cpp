#include <holidaycal/Export.h>

#include "DateText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <stdexcept>

#include <libical/ical.h>
#include <nlohmann/json.hpp>

namespace holidaycal {
namespace {

using detail::CheckedDay;
using detail::DateText;

constexpr std::string_view kEditionNames[] = {"fixed", "law"};

// The kind as every format writes it: an own day's "closed" or "open", else the holiday's kind.
std::string KindText(const TExportRecord& record)
{
    return record.Own.empty() ? std::string(KindName(record.Kind)) : record.Own;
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
    // A record of another kind on the same day and name (Midsommarafton both by custom and a
    // bank day) is another event; a public holiday keeps the UID it always had.
    // Appended piece by piece: g++ 12 sees a false overlap in "-" + std::string(...).
    std::string uid = basicDate;
    uid += '-';
    uid += code;
    uid += '-';
    uid += EditionName(record.Rules);
    if (record.Kind != THolidayKind::Public || !record.Own.empty()) {
        uid += '-';
        uid += KindText(record);
    }
    uid += '-';
    uid += hex;
    uid += "@holidaycal";
    return uid;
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
            FOut << "date,country,region,native,english,kind,time\r\n";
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
                 << CleanText(NameOf(record, FLanguage), TControls::Text)
                 << CleanText(record.Own.empty() ? KindMark(record.Kind, record.Time)
                                                 : " [" + record.Own + "]",
                        TControls::Text)
                 << '\n';
            break;
        }
        case TExportFormat::Csv:
            FOut << DateText(date) << ',' << CountryCode(record.Country) << ',';
            WriteCsvField(FOut, CleanText(record.Region, TControls::Csv));
            FOut << ',';
            WriteCsvField(FOut, CleanText(record.NativeName, TControls::Csv));
            FOut << ',';
            WriteCsvField(FOut, CleanText(record.EnglishName, TControls::Csv));
            FOut << ',';
            WriteCsvField(FOut, CleanText(KindText(record), TControls::Csv));
            FOut << ',';
            WriteCsvField(FOut, CleanText(record.Time, TControls::Csv));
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
            object["kind"] = CleanText(KindText(record), TControls::Json);
            if (record.Time.empty())
                object["time"] = nullptr;
            else
                object["time"] = CleanText(record.Time, TControls::Json);
            if (!record.Own.empty())
                object["source"] = CleanText(record.Source, TControls::Json);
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
        // From a time of day on ("14:00"), in floating local time: the day is off from then, where
        // the user is; otherwise the whole day.
        const std::string& time = record.Time;
        const bool timed = time.size() == 5 && time[2] == ':'
            && time.find_first_not_of("0123456789", 0) == 2
            && time.find_first_not_of("0123456789", 3) == std::string::npos;
        if (timed)
            icalcomponent_add_property(e,
                DateProperty(ICAL_DTSTART_PROPERTY, ICAL_DATETIME_VALUE,
                    day + "T" + time.substr(0, 2) + time.substr(3, 2) + "00"));
        else
            icalcomponent_add_property(
                e, DateProperty(ICAL_DTSTART_PROPERTY, ICAL_DATE_VALUE, day));
        // The day after the start's own day, however the record's time of day rounds.
        const TSplitDate next = SplitDate(ComposeDate(date.Year, date.Month, date.Day) + 1);
        if (timed && next.Year <= kLastYear) {
            icalcomponent_add_property(e,
                DateProperty(
                    ICAL_DTEND_PROPERTY, ICAL_DATETIME_VALUE, DateText(next, "") + "T000000"));
        } else if (next.Year > kLastYear) {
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
        std::string categories = "Holidays,";
        categories += CleanText(KindText(record), TControls::ICalendar);
        if (!record.Region.empty()) {
            categories += ',';
            categories += CleanText(record.Region, TControls::ICalendar);
        }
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

namespace {

[[noreturn]] void NoFormFor(std::string_view what, TExportFormat format)
{
    throw std::invalid_argument(std::string(what) + " have no "
        + std::string(ExportFormats()[static_cast<std::size_t>(format)].Label) + " form");
}

void WriteJson(std::ostream& out, const nlohmann::ordered_json& value)
{
    out << value.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

} // namespace

void ExportRegions(std::ostream& out, TExportFormat format, std::span<const TRegion> regions)
{
    switch (format) {
    case TExportFormat::Text: {
        // An area stands indented under its region.
        const auto indent = [](const TRegion& r) { return r.Parent.empty() ? 0 : 2; };
        std::size_t width = 0;
        for (const TRegion& r : regions)
            width = std::max(width, indent(r) + r.Code.size());
        for (const TRegion& r : regions) {
            out << std::string(indent(r), ' ') << CleanText(r.Code, TControls::Text)
                << std::string(width + 2 - indent(r) - r.Code.size(), ' ')
                << CleanText(r.NativeName, TControls::Text);
            if (r.EnglishName != r.NativeName)
                out << " (" << CleanText(r.EnglishName, TControls::Text) << ')';
            out << '\n';
        }
        break;
    }
    case TExportFormat::Csv:
        out << "code,native,english,parent\r\n";
        for (const TRegion& r : regions) {
            WriteCsvField(out, CleanText(r.Code, TControls::Csv));
            out << ',';
            WriteCsvField(out, CleanText(r.NativeName, TControls::Csv));
            out << ',';
            WriteCsvField(out, CleanText(r.EnglishName, TControls::Csv));
            out << ',';
            WriteCsvField(out, CleanText(r.Parent, TControls::Csv));
            out << "\r\n";
        }
        break;
    case TExportFormat::Json: {
        auto array = nlohmann::ordered_json::array();
        for (const TRegion& r : regions)
            array.push_back({{"code", CleanText(r.Code, TControls::Json)},
                {"native", CleanText(r.NativeName, TControls::Json)},
                {"english", CleanText(r.EnglishName, TControls::Json)},
                {"parent",
                    r.Parent.empty()
                        ? nlohmann::ordered_json(nullptr)
                        : nlohmann::ordered_json(CleanText(r.Parent, TControls::Json))}});
        WriteJson(out, array);
        break;
    }
    case TExportFormat::ICalendar:
        NoFormFor("regions", format);
    }
}

void ExportWorkingDayCount(
    std::ostream& out, TExportFormat format, TLanguage language, const TWorkingDayCount& count)
{
    switch (format) {
    case TExportFormat::Text:
        out << count.WorkingDays << '\n';
        break;
    case TExportFormat::Csv:
        out << "from,to,working_days\r\n"
            << IsoDateText(count.From) << ',' << IsoDateText(count.To) << ',' << count.WorkingDays
            << "\r\n";
        break;
    case TExportFormat::Json: {
        auto holidays = nlohmann::ordered_json::array();
        for (const TExportRecord& h : count.Holidays)
            holidays.push_back({{"date", IsoDateText(h.Date)},
                {"region",
                    h.Region.empty()
                        ? nlohmann::ordered_json(nullptr)
                        : nlohmann::ordered_json(CleanText(h.Region, TControls::Json))},
                {"name", CleanText(NameOf(h, language), TControls::Json)}});
        WriteJson(out,
            {{"from", IsoDateText(count.From)}, {"to", IsoDateText(count.To)},
                {"working_days", count.WorkingDays}, {"holidays", holidays}});
        break;
    }
    case TExportFormat::ICalendar:
        NoFormFor("working days", format);
    }
}

void ExportWorkingDaySum(std::ostream& out, TExportFormat format, const TWorkingDaySum& sum)
{
    switch (format) {
    case TExportFormat::Text:
        out << IsoDateText(sum.Date) << '\n';
        break;
    case TExportFormat::Csv:
        out << "from,working_days,date\r\n"
            << IsoDateText(sum.From) << ',' << sum.WorkingDays << ',' << IsoDateText(sum.Date)
            << "\r\n";
        break;
    case TExportFormat::Json:
        WriteJson(out,
            {{"from", IsoDateText(sum.From)}, {"working_days", sum.WorkingDays},
                {"date", IsoDateText(sum.Date)}});
        break;
    case TExportFormat::ICalendar:
        NoFormFor("working days", format);
    }
}

namespace {

std::string_view ReasonName(TDayReason::TKind kind)
{
    switch (kind) {
    case TDayReason::TKind::Weekend:
        return "weekend";
    case TDayReason::TKind::Holiday:
        return "holiday";
    case TDayReason::TKind::OwnDayOff:
        return "closed";
    case TDayReason::TKind::OwnWorkingDay:
        return "open";
    }
    return {};
}

} // namespace

void ExportExplanation(
    std::ostream& out, TExportFormat format, TLanguage language, const TDayExplanation& explanation)
{
    const auto nameOf = [&](const TDayReason& r) {
        return language == TLanguage::hdEnglish && !r.EnglishName.empty() ? r.EnglishName : r.Name;
    };
    const auto kindOf = [](const TDayReason& r) -> std::string_view {
        return r.Kind == TDayReason::TKind::Holiday ? KindName(r.HolidayKind) : std::string_view {};
    };
    switch (format) {
    case TExportFormat::Text:
        out << IsoDateText(explanation.Date) << ": "
            << (explanation.WorkingDay ? "working day" : "day off") << '\n';
        for (const TDayReason& r : explanation.Reasons) {
            std::string line;
            switch (r.Kind) {
            case TDayReason::TKind::Weekend:
                line = "weekend: " + r.Name;
                break;
            case TDayReason::TKind::Holiday:
                line = r.CountsAsOff ? "holiday: " : "not counted off: ";
                line += nameOf(r);
                line += KindMark(r.HolidayKind, r.Time);
                if (!r.Region.empty()) {
                    line += ", ";
                    line += r.Region;
                }
                break;
            case TDayReason::TKind::OwnDayOff:
            case TDayReason::TKind::OwnWorkingDay:
                line = std::string(ReasonName(r.Kind)) + ": " + r.Name + " (" + r.Source + ")";
                break;
            }
            out << CleanText(line, TControls::Text) << '\n';
        }
        break;
    case TExportFormat::Csv: {
        out << "date,working,reason,name,kind,counts_as_off,region,source\r\n";
        const auto row = [&](const TDayReason* r) {
            out << IsoDateText(explanation.Date) << ','
                << (explanation.WorkingDay ? "true" : "false") << ',';
            if (r != nullptr) {
                out << ReasonName(r->Kind) << ',';
                WriteCsvField(out, CleanText(nameOf(*r), TControls::Csv));
                out << ',' << kindOf(*r) << ','
                    << (r->Kind != TDayReason::TKind::OwnWorkingDay && r->CountsAsOff ? "true"
                                                                                      : "false")
                    << ',';
                WriteCsvField(out, CleanText(r->Region, TControls::Csv));
                out << ',';
                WriteCsvField(out, CleanText(r->Source, TControls::Csv));
            } else {
                out << ",,,,,";
            }
            out << "\r\n";
        };
        for (const TDayReason& r : explanation.Reasons)
            row(&r);
        if (explanation.Reasons.empty())
            row(nullptr);
        break;
    }
    case TExportFormat::Json: {
        auto reasons = nlohmann::ordered_json::array();
        const auto orNull = [](const std::string& text) {
            return text.empty() ? nlohmann::ordered_json(nullptr)
                                : nlohmann::ordered_json(CleanText(text, TControls::Json));
        };
        for (const TDayReason& r : explanation.Reasons) {
            nlohmann::ordered_json reason;
            reason["reason"] = ReasonName(r.Kind);
            reason["name"] = CleanText(nameOf(r), TControls::Json);
            reason["kind"] = r.Kind == TDayReason::TKind::Holiday
                ? nlohmann::ordered_json(KindName(r.HolidayKind))
                : nlohmann::ordered_json(nullptr);
            reason["counts_as_off"] = r.Kind != TDayReason::TKind::OwnWorkingDay && r.CountsAsOff;
            reason["region"] = orNull(r.Region);
            reason["source"] = orNull(r.Source);
            reasons.push_back(std::move(reason));
        }
        WriteJson(out,
            {{"date", IsoDateText(explanation.Date)}, {"working", explanation.WorkingDay},
                {"reasons", std::move(reasons)}});
        break;
    }
    case TExportFormat::ICalendar:
        NoFormFor("working days", format);
    }
}

void ExportLongWeekends(
    std::ostream& out, TExportFormat format, std::int32_t year, const TLongWeekends& weekends)
{
    switch (format) {
    case TExportFormat::Text:
        for (const TDayOffRun& r : weekends.Runs)
            out << IsoDateText(r.First) << " to " << IsoDateText(r.Last) << ": " << r.Length
                << " days off\n";
        for (const TBridgeDay& b : weekends.Bridges)
            out << "bridge day " << IsoDateText(b.Day) << ": " << b.Length << " days off with it\n";
        break;
    case TExportFormat::Csv:
        out << "kind,first,last,days\r\n";
        for (const TDayOffRun& r : weekends.Runs)
            out << "run," << IsoDateText(r.First) << ',' << IsoDateText(r.Last) << ',' << r.Length
                << "\r\n";
        for (const TBridgeDay& b : weekends.Bridges)
            out << "bridge," << IsoDateText(b.Day) << ',' << IsoDateText(b.Day) << ',' << b.Length
                << "\r\n";
        break;
    case TExportFormat::Json: {
        auto runs = nlohmann::ordered_json::array();
        for (const TDayOffRun& r : weekends.Runs)
            runs.push_back({{"first", IsoDateText(r.First)}, {"last", IsoDateText(r.Last)},
                {"days", r.Length}});
        auto bridges = nlohmann::ordered_json::array();
        for (const TBridgeDay& b : weekends.Bridges)
            bridges.push_back({{"date", IsoDateText(b.Day)}, {"days", b.Length}});
        WriteJson(out, {{"year", year}, {"runs", runs}, {"bridges", bridges}});
        break;
    }
    case TExportFormat::ICalendar:
        NoFormFor("long weekends", format);
    }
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

void ExportHolidaysOfDay(std::ostream& out, TExportFormat format, TLanguage language,
    std::span<const TExportRecord> records, std::string_view calendarName)
{
    if (format != TExportFormat::Text) {
        // ISO dates: no locale's date data is loaded for them.
        Export(out, format, language, records, calendarName, TFormatSettings {});
        return;
    }
    for (const TExportRecord& record : records)
        out << CleanText(NameOf(record, language), TControls::Text) << '\n';
}

void ExportWorkingDayCheck(std::ostream& out, TExportFormat format, const TWorkingDayCheck& check)
{
    switch (format) {
    case TExportFormat::Text:
        if (check.Working)
            break;
        for (const std::string& name : check.DaysOff)
            out << CleanText(name, TControls::Text) << '\n';
        if (check.DaysOff.empty())
            out << "weekend\n";
        break;
    case TExportFormat::Csv: {
        out << "date,working,name\r\n";
        const auto row = [&](std::string_view name) {
            out << IsoDateText(check.Date) << ',' << (check.Working ? "true" : "false") << ',';
            WriteCsvField(out, CleanText(name, TControls::Csv));
            out << "\r\n";
        };
        for (const std::string& name : check.DaysOff)
            row(name);
        if (check.DaysOff.empty())
            row({});
        break;
    }
    case TExportFormat::Json: {
        auto names = nlohmann::ordered_json::array();
        for (const std::string& name : check.DaysOff)
            names.push_back(CleanText(name, TControls::Json));
        WriteJson(out,
            {{"date", IsoDateText(check.Date)}, {"working", check.Working},
                {"days_off", std::move(names)}});
        break;
    }
    case TExportFormat::ICalendar:
        NoFormFor("working days", format);
    }
}

} // namespace holidaycal
