// The iCalendar writer: the calendar's lines and its events, as libical writes them, folded again.
#include "ICalendarWriter.h"

#include <holidaycal/Countries.h>

#include "CleanText.h"
#include "DateText.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <libical/ical.h>

namespace holidaycal::detail {
namespace {

constexpr std::string_view kEditionNames[] = {"fixed", "law"};

std::string_view EditionName(TRules rules)
{
    return rules == TRules::Law ? kEditionNames[1] : kEditionNames[0];
}

// The same holiday keeps its UID from export to export, so that importing again updates it:
// "20261225-DK-law-<FNV-1a of the native name>@holidaycal", a region's own holiday with its code
// in place of the country's: "20261225-DE-BY-law-...".
std::string Uid(const TExportRecord& record, const std::string& basicDate, std::string_view kind)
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
    if (record.Kind != THolidayKind::Public || record.Own != TOwnMark::None) {
        uid += '-';
        uid += kind;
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

// A TEXT value as libical escapes it.
std::string EscapedText(const std::string& text)
{
    icalvalue* value = icalvalue_new_text(text.c_str());
    std::string escaped = Taken(icalvalue_as_ical_string_r(value));
    icalvalue_free(value);
    return escaped;
}

constexpr int kDay = 24 * 60 * 60;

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

TICalendarFrame ICalendarFrame(const TCalendarProperties& properties)
{
    TIcalComponent calendar(ICAL_VCALENDAR_COMPONENT);
    icalcomponent* c = calendar.Component;
    icalcomponent_add_property(c, icalproperty_new_prodid("-//holiday-calendar//holidaycal//EN"));
    icalcomponent_add_property(c, icalproperty_new_version("2.0"));
    icalcomponent_add_property(c, icalproperty_new_calscale("GREGORIAN"));
    icalcomponent_add_property(c, icalproperty_new_method(ICAL_METHOD_PUBLISH));
    const std::string name = CleanText(properties.Name, TControls::ICalendar);
    const std::string description = CleanText(properties.Description, TControls::ICalendar);
    icalcomponent_add_property(c, icalproperty_new_name(name.c_str()));
    if (!description.empty())
        icalcomponent_add_property(c, icalproperty_new_description(description.c_str()));
    // Subscribing clients poll once a day; the VALUE parameters are written out, as some clients
    // look for them.
    icalproperty* refresh = icalproperty_new_refreshinterval(icaldurationtype_from_int(kDay));
    icalproperty_add_parameter(refresh, icalparameter_new_value(ICAL_VALUE_DURATION));
    icalcomponent_add_property(c, refresh);
    if (!properties.Source.empty()) {
        icalproperty* source = icalproperty_new_source(properties.Source.c_str());
        icalproperty_add_parameter(source, icalparameter_new_value(ICAL_VALUE_URI));
        icalcomponent_add_property(c, source);
    }
    const std::string text = IcalText(c);
    const std::size_t end = text.rfind("END:VCALENDAR");
    // The clients that know no RFC 7986 read the X-WR- forms. libical leaves "," and ";"
    // unescaped in an X property: each is written as the TEXT value it is, escaped by libical.
    std::string extra = "X-WR-CALNAME:" + EscapedText(name) + "\r\n";
    if (!description.empty())
        extra += "X-WR-CALDESC:" + EscapedText(description) + "\r\n";
    extra += "X-PUBLISHED-TTL:P1D\r\n";
    return {.Head = text.substr(0, end) + Refolded(extra), .Tail = text.substr(end)};
}

std::string ICalendarEvent(const TExportRecord& record, const TSplitDate& date,
    std::string_view name, std::string_view kind, std::string_view where)
{
    TIcalComponent event(ICAL_VEVENT_COMPONENT);
    icalcomponent* e = event.Component;
    const std::string day = DateText(date, "");
    icalcomponent_add_property(e, icalproperty_new_uid(Uid(record, day, kind).c_str()));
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
        icalcomponent_add_property(e, DateProperty(ICAL_DTSTART_PROPERTY, ICAL_DATE_VALUE, day));
    // The day after the start's own day, however the record's time of day rounds.
    const TSplitDate next = SplitDate(ComposeDate(date.Year, date.Month, date.Day) + 1);
    if (timed && next.Year <= kLastYear) {
        icalcomponent_add_property(e,
            DateProperty(ICAL_DTEND_PROPERTY, ICAL_DATETIME_VALUE, DateText(next, "") + "T000000"));
    } else if (next.Year > kLastYear) {
        // The next day has a five-digit year, which iCalendar cannot write: a day's length
        // says the same.
        icalcomponent_add_property(
            e, icalproperty_new_duration(icaldurationtype_from_int(24 * 60 * 60)));
    } else {
        icalcomponent_add_property(
            e, DateProperty(ICAL_DTEND_PROPERTY, ICAL_DATE_VALUE, DateText(next, "")));
    }
    icalcomponent_add_property(
        e, icalproperty_new_summary(CleanText(name, TControls::ICalendar).c_str()));
    if (!where.empty())
        icalcomponent_add_property(
            e, icalproperty_new_location(CleanText(where, TControls::ICalendar).c_str()));
    icalcomponent_add_property(e, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    std::string categories = "Holidays,";
    categories += CleanText(kind, TControls::ICalendar);
    if (!record.Region.empty()) {
        categories += ',';
        categories += CleanText(record.Region, TControls::ICalendar);
    }
    icalcomponent_add_property(e, icalproperty_new_categories(categories.c_str()));
    return IcalText(e);
}

} // namespace holidaycal::detail
