// The iCalendar writer: the calendar's lines and its events, as libical writes them, folded again.
#include "ICalendarWriter.h"

#include <holidaycal/Countries.h>

#include "CleanText.h"
#include "DateText.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include <libical/ical.h>

namespace holidaycal::detail {
namespace {

// The fixed tables' word in a UID, in place of a kind.
constexpr std::string_view kFixedWord = "fixed";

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

namespace {

// The word for the record in its UID: an own day's mark, "fixed" for the fixed tables (all
// public), else the kind.
std::string_view UidWord(const TExportRecord& record, std::string_view kind)
{
    if (record.Own == TOwnMark::None && record.Rules == TRules::Fixed)
        return kFixedWord;
    return kind;
}

// Letters lowered and digits kept, anything else a hyphen: an iana-token from a code.
void AppendToken(std::string& out, std::string_view text)
{
    for (const char c : text) {
        if (c >= 'A' && c <= 'Z')
            out += static_cast<char>(c - 'A' + 'a');
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            out += c;
        else
            out += '-';
    }
}

// The UID an event keeps whatever its names: "20261224-de-half-christmas-eve", the day, the
// country's code or a region's or area's ("de-by", "us-ma-025") in lower case, the word (UidWord)
// and the holiday's key, and "-observed" for an observed day. A record without a key (an own day,
// a record made by hand) has "name-" and the FNV-1a hash of its native name in its place: its
// name is all that names it. An iana-token, far below 255 octets, without "@host".
std::string EventUid(const TExportRecord& record, std::string_view day, std::string_view kind)
{
    std::string uid;
    uid.reserve(64);
    uid.append(day);
    uid += '-';
    const std::string_view country = CountryCode(record.Country);
    // A code given by hand is cut short: the UID stays far below its limit.
    constexpr std::size_t kLongestPlace = 64;
    AppendToken(uid,
        !record.Region.empty() ? std::string_view(record.Region).substr(0, kLongestPlace)
            : country.empty()  ? std::string_view("xx")
                               : country);
    uid += '-';
    AppendToken(uid, UidWord(record, kind));
    uid += '-';
    if (!record.Key.empty() && record.Key.size() <= kLongestPlace) {
        AppendToken(uid, record.Key);
    } else {
        std::uint64_t hash = 14'695'981'039'346'656'037ULL;
        for (const unsigned char c : record.NativeName) {
            hash ^= c;
            hash *= 1'099'511'628'211ULL;
        }
        uid += "name-";
        for (int shift = 60; shift >= 0; shift -= 4)
            uid += "0123456789abcdef"[(hash >> shift) & 0xF];
    }
    if (record.Observed)
        uid += "-observed";
    return uid;
}

// Days off block the time in a calendar program; half days and bank days leave it free.
icalproperty_transp TranspOf(const TExportRecord& record)
{
    if (record.Own != TOwnMark::None)
        return record.Own == TOwnMark::Closed ? ICAL_TRANSP_OPAQUE : ICAL_TRANSP_TRANSPARENT;
    return record.Kind == THolidayKind::Half || record.Kind == THolidayKind::Bank
        ? ICAL_TRANSP_TRANSPARENT
        : ICAL_TRANSP_OPAQUE;
}

// "20261224" without printf.
void AppendBasicDate(std::string& out, const TSplitDate& date)
{
    const auto digits = [&](unsigned value, int count) {
        char text[4];
        for (int i = count - 1; i >= 0; --i, value /= 10)
            text[i] = static_cast<char>('0' + value % 10);
        out.append(text, static_cast<std::size_t>(count));
    };
    digits(date.Year, 4);
    digits(date.Month, 2);
    digits(date.Day, 2);
}

// libical keeps its own time values only up to the year 3000; a later day goes in as text,
// which it keeps as given.
constexpr int kLastTypedYear = 3000;

// A DATE value, or a floating DATE-TIME one at hour:minute.
icalvalue* DateValue(const TSplitDate& date, bool timed, int hour, int minute)
{
    if (static_cast<int>(date.Year) <= kLastTypedYear) {
        icaltimetype time = timed ? icaltime_null_time() : icaltime_null_date();
        time.year = static_cast<int>(date.Year);
        time.month = static_cast<int>(date.Month);
        time.day = static_cast<int>(date.Day);
        time.hour = hour;
        time.minute = minute;
        return timed ? icalvalue_new_datetime(time) : icalvalue_new_date(time);
    }
    std::string text;
    AppendBasicDate(text, date);
    if (timed) {
        text += 'T';
        text += static_cast<char>('0' + hour / 10);
        text += static_cast<char>('0' + hour % 10);
        text += static_cast<char>('0' + minute / 10);
        text += static_cast<char>('0' + minute % 10);
        text += "00";
    }
    return icalvalue_new_from_string(timed ? ICAL_DATETIME_VALUE : ICAL_DATE_VALUE, text.c_str());
}

// The text libical writes for a property, unfolded, without its line end.
std::string LineOf(icalproperty* property)
{
    char* text = icalproperty_as_ical_string_r(property);
    std::string line;
    for (const char* c = text; c != nullptr && *c != '\0'; ++c) {
        if (c[0] == '\r' && c[1] == '\n') {
            if (c[2] != ' ' && c[2] != '\t')
                break;
            c += 2; // a fold
            continue;
        }
        line += *c;
    }
    std::free(text);
    return line;
}

// What libical writes before a property's value ("DTSTART;VALUE=DATE:"): its line up to the
// colon that ends the name and parameters, none of which holds one here.
std::string HeadOf(icalproperty* property)
{
    const std::string line = LineOf(property);
    return line.substr(0, line.find(':') + 1);
}

// A line folded at 75 octets, the continuation's leading blank counted, never inside a
// character, and its CRLF.
void AppendFolded(std::string& out, std::string_view line)
{
    constexpr std::size_t kLineOctets = 75;
    std::size_t room = kLineOctets;
    while (line.size() > room) {
        std::size_t cut = room;
        while (cut > 1 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
            --cut;
        out.append(line.substr(0, cut)).append("\r\n ");
        line.remove_prefix(cut);
        room = kLineOctets - 1;
    }
    out.append(line).append("\r\n");
}

// The events of one thread, written by libical a property at a time: its properties are kept
// and given each record's values, the lines that never change (DTSTAMP, STATUS, SEQUENCE,
// LAST-MODIFIED, either TRANSP, DURATION) are libical's text kept from the first event, and
// before each value stands the name and parameters libical wrote for its property. So an
// event costs libical's writing of its values, with no component built, walked and freed, and
// no buffer of libical's own for the whole event.
class TEventWriter
{
public:
    TEventWriter()
        : FUid(icalproperty_new_uid("-"))
        , FStart(icalproperty_new(ICAL_DTSTART_PROPERTY))
        , FEnd(icalproperty_new(ICAL_DTEND_PROPERTY))
        , FSummary(icalproperty_new_summary("-"))
        , FLocation(icalproperty_new_location("-"))
        , FCategories(icalproperty_new_categories("-"))
    {
        // The tables' revision, never the clock: the same data gives the same bytes.
        icaltimetype revision = icaltime_null_time();
        revision.year = kDataRevision.Year;
        revision.month = kDataRevision.Month;
        revision.day = kDataRevision.Day;
        revision.zone = icaltimezone_get_utc_timezone();
        const auto lineOf = [](icalproperty* property) {
            std::string line = LineOf(property);
            icalproperty_free(property);
            return line;
        };
        FStamp = lineOf(icalproperty_new_dtstamp(revision));
        FDuration = lineOf(icalproperty_new_duration(icaldurationtype_from_int(24 * 60 * 60)));
        FOpaque = lineOf(icalproperty_new_transp(ICAL_TRANSP_OPAQUE));
        FTransparent = lineOf(icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
        FTail = lineOf(icalproperty_new_status(ICAL_STATUS_CONFIRMED)) + "\r\n"
            + lineOf(icalproperty_new_sequence(0)) + "\r\n"
            + lineOf(icalproperty_new_lastmodified(revision)) + "\r\n";
        const TSplitDate sample = {2026, 1, 1};
        for (const bool timed : {false, true}) {
            icalproperty_set_value(FStart, DateValue(sample, timed, 0, 0));
            icalproperty_set_value(FEnd, DateValue(sample, timed, 0, 0));
            FStartHead[timed] = HeadOf(FStart);
            FEndHead[timed] = HeadOf(FEnd);
        }
        FUidHead = HeadOf(FUid);
        FSummaryHead = HeadOf(FSummary);
        FLocationHead = HeadOf(FLocation);
        FCategoriesHead = HeadOf(FCategories);
    }
    ~TEventWriter()
    {
        for (icalproperty* p : {FUid, FStart, FEnd, FSummary, FLocation, FCategories})
            icalproperty_free(p);
    }
    TEventWriter(const TEventWriter&) = delete;
    TEventWriter& operator=(const TEventWriter&) = delete;

    // This thread's, made on first use.
    static TEventWriter& OfThisThread()
    {
        thread_local TEventWriter writer;
        return writer;
    }

    std::string Write(const TExportRecord& record, const TSplitDate& date, std::string_view name,
        std::string_view kind, std::string_view where)
    {
        std::string out;
        out.reserve(384);
        out += "BEGIN:VEVENT\r\n";
        std::string day;
        AppendBasicDate(day, date);
        icalproperty_set_uid(FUid, EventUid(record, day, kind).c_str());
        AppendValue(out, FUidHead, FUid);
        out.append(FStamp).append("\r\n");
        // From a time of day on ("14:00"), in floating local time: the day is off from then,
        // where the user is; otherwise the whole day.
        const std::string& time = record.Time;
        const bool timed = time.size() == 5 && time[2] == ':'
            && time.find_first_not_of("0123456789", 0) == 2
            && time.find_first_not_of("0123456789", 3) == std::string::npos;
        const int hour = timed ? (time[0] - '0') * 10 + (time[1] - '0') : 0;
        const int minute = timed ? (time[3] - '0') * 10 + (time[4] - '0') : 0;
        icalproperty_set_value(FStart, DateValue(date, timed, hour, minute));
        AppendValue(out, FStartHead[timed], FStart);
        // The day after the start's own day, however the record's time of day rounds; the day
        // after 9999-12-31 has a five-digit year, which iCalendar cannot write: a day's length
        // says the same.
        const TSplitDate next = SplitDate(ComposeDate(date.Year, date.Month, date.Day) + 1);
        if (next.Year > kLastYear) {
            out.append(FDuration).append("\r\n");
        } else {
            icalproperty_set_value(FEnd, DateValue(next, timed, 0, 0));
            AppendValue(out, FEndHead[timed], FEnd);
        }
        icalproperty_set_summary(FSummary, CleanText(name, TControls::ICalendar).c_str());
        AppendValue(out, FSummaryHead, FSummary);
        if (!where.empty()) {
            icalproperty_set_location(FLocation, CleanText(where, TControls::ICalendar).c_str());
            AppendValue(out, FLocationHead, FLocation);
        }
        out.append(TranspOf(record) == ICAL_TRANSP_OPAQUE ? FOpaque : FTransparent).append("\r\n");
        out += FTail;
        std::string categories = "Holidays,";
        categories += CleanText(kind, TControls::ICalendar);
        if (!record.Region.empty()) {
            categories += ',';
            categories += CleanText(record.Region, TControls::ICalendar);
        }
        icalproperty_set_categories(FCategories, categories.c_str());
        AppendValue(out, FCategoriesHead, FCategories);
        out += "END:VEVENT\r\n";
        return out;
    }

private:
    // The property's line: its head, and its value as libical writes it (escaped as its kind
    // needs), folded.
    void AppendValue(std::string& out, const std::string& head, icalproperty* property)
    {
        char* value = icalvalue_as_ical_string_r(icalproperty_get_value(property));
        FLine.assign(head);
        if (value != nullptr)
            FLine.append(value);
        std::free(value);
        AppendFolded(out, FLine);
    }

    icalproperty *FUid, *FStart, *FEnd, *FSummary, *FLocation, *FCategories;
    std::string FUidHead, FStartHead[2], FEndHead[2], FSummaryHead, FLocationHead, FCategoriesHead;
    std::string FStamp, FDuration, FOpaque, FTransparent, FTail;
    std::string FLine; // a line being put together, kept for its storage
};

} // namespace

std::string ICalendarEvent(const TExportRecord& record, const TSplitDate& date,
    std::string_view name, std::string_view kind, std::string_view where)
{
    return TEventWriter::OfThisThread().Write(record, date, name, kind, where);
}

} // namespace holidaycal::detail
