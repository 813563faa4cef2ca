// The closures reader: each VEVENT of an iCalendar file, expanded by libical, as own days off.
#include <holidaycal/WorkCalendarFile.h>

#include <holidaycal/DateOps.h>

#include "FileReading.h"

#include <holidaycal/TextForms.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include <libical/ical.h>

namespace holidaycal {
namespace {

using detail::Fail;
using detail::ReadGivenFile;

// libical's recurrence iterator stops here (its time_t range), and makes none that starts later.
constexpr int kLastRepeatedYear = 2582;
// libical calls a time after this year invalid, though it reads it as written.
constexpr int kLastValidLibicalYear = 3000;
// libical's parser takes time growing with the square of a line's length: a longer content line
// is refused before it sees it.
constexpr std::size_t kMostLineBytes = 64u << 10;
// libical makes at most this many properties of one line's values and drops the rest, so a
// longer EXDATE or RDATE line is handed to it as several.
constexpr std::size_t kMostValuesALine = 500;
// Text of the file or of libical quoted in a message is cut here.
constexpr std::size_t kMostQuotedBytes = 120;

struct TComponentDeleter
{
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using TComponent = std::unique_ptr<icalcomponent, TComponentDeleter>;

struct TRecurDeleter
{
    void operator()(icalrecur_iterator* i) const { icalrecur_iterator_free(i); }
};

// `text` as a message quotes it: its beginning, cut before a UTF-8 sequence, and "..." after.
std::string Excerpt(std::string_view text)
{
    if (text.size() <= kMostQuotedBytes)
        return std::string(text);
    std::size_t size = kMostQuotedBytes;
    while (size > 0 && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80)
        --size;
    return std::string(text.substr(0, size)) + "...";
}

// Calls `visit(content, line)` with each content line of `text`, unfolded, and the physical line
// it begins on. CR, LF and CRLF end a line alike (editors write each), and a line beginning with a
// space or tab continues the one before it.
template <class TVisit>
void ForEachContentLine(std::string_view text, std::string_view name, TVisit visit)
{
    std::string content;
    std::size_t contentLine = 0; // none yet
    std::size_t line = 1;
    for (std::size_t at = 0; at < text.size(); ++line) {
        const std::size_t end = std::min(text.find_first_of("\r\n", at), text.size());
        const std::string_view physical = text.substr(at, end - at);
        at = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
        if (contentLine != 0 && (physical.starts_with(' ') || physical.starts_with('\t'))) {
            content += physical.substr(1);
        } else {
            if (contentLine != 0)
                visit(std::string_view(content), contentLine);
            content = physical;
            contentLine = line;
        }
        if (content.size() > kMostLineBytes)
            Fail(name, contentLine,
                "the line is longer than " + std::to_string(kMostLineBytes >> 10) + " KiB");
    }
    if (contentLine != 0)
        visit(std::string_view(content), contentLine);
}

// A content line's property or BEGIN/END name, in lower case: "exdate" of "EXDATE;VALUE=DATE:...".
std::string NameOf(std::string_view line)
{
    return LowerAscii(line.substr(0, std::min(line.find_first_of(";:"), line.size())));
}

// Where a content line's value begins: after the first colon outside a quoted parameter value.
std::size_t ValueAt(std::string_view line)
{
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ':' && !quoted)
            return i + 1;
    }
    return line.size();
}

// The line on which each VEVENT libical lists begins (one of the calendar, or the file's own), in
// order: libical gives no line numbers. Checks too that every BEGIN has its END, which libical
// would only warn of on standard error, and that an event has one RRULE, of which libical would
// expand the first alone.
std::vector<std::size_t> EventLines(std::string_view text, std::string_view name)
{
    struct TOpen
    {
        std::string Name; // as written
        std::size_t Line;
        bool Repeated = false; // a VEVENT with an RRULE
    };
    std::vector<std::size_t> lines;
    std::vector<TOpen> open; // BEGIN:s not yet ended
    bool leftOpen = false; // an outer component ended with open.back() in it, reported below
    ForEachContentLine(text, name, [&](std::string_view content, std::size_t line) {
        if (leftOpen)
            return;
        if (LowerAscii(content.substr(0, 6)) == "begin:") {
            if (LowerAscii(content) == "begin:vevent" && open.size() <= 1)
                lines.push_back(line);
            open.push_back({std::string(content.substr(6)), line});
        } else if (LowerAscii(content.substr(0, 4)) == "end:") {
            const std::string component = LowerAscii(content.substr(4));
            const auto begun = std::find_if(open.rbegin(), open.rend(),
                [&](const TOpen& o) { return LowerAscii(o.Name) == component; });
            if (begun == open.rend())
                Fail(name, line, Excerpt(content) + " without its BEGIN");
            if (begun != open.rbegin())
                leftOpen = true;
            else
                open.pop_back();
        } else if (NameOf(content) == "rrule" && !open.empty()
            && LowerAscii(open.back().Name) == "vevent") {
            if (open.back().Repeated)
                Fail(name, line, "a second RRULE in the event: give each rule an event of its own");
            open.back().Repeated = true;
        }
    });
    if (!open.empty())
        Fail(name, open.back().Line, "BEGIN:" + Excerpt(open.back().Name) + " without its END");
    return lines;
}

// The content lines as libical is given them, CRLF after each, an EXDATE or RDATE of more values
// than libical keeps as several lines of the same parameters.
std::string LibicalText(std::string_view text, std::string_view name)
{
    std::string libicalText;
    ForEachContentLine(text, name, [&](std::string_view content, std::size_t) {
        const std::string property = NameOf(content);
        if (property != "exdate" && property != "rdate") {
            libicalText.append(content).append("\r\n");
            return;
        }
        const std::string_view head = content.substr(0, ValueAt(content));
        const std::string_view values = content.substr(head.size());
        std::size_t from = 0, count = 0;
        for (std::size_t at = 0; at <= values.size(); ++at) {
            if (at < values.size() && values[at] != ',')
                continue;
            if (++count < kMostValuesALine && at < values.size())
                continue;
            libicalText.append(head).append(values.substr(from, at - from)).append("\r\n");
            from = at + 1;
            count = 0;
        }
    });
    return libicalText;
}

// A day of an iCalendar time as written; empty where it is none of 0001..9999.
std::optional<TDateTime> DayOf(const icaltimetype& t)
{
    if (t.year < kFirstYear || t.year > kLastYear || t.month < 1 || t.month > 12 || t.day < 1)
        return std::nullopt;
    try {
        return ComposeDate(static_cast<std::uint16_t>(t.year), static_cast<std::uint16_t>(t.month),
            static_cast<std::uint16_t>(t.day));
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

// The calendar's years as the messages give them: "0001..9999".
std::string Years()
{
    return detail::YearText(kFirstYear) + ".." + detail::YearText(kLastYear);
}

// Why DayOf gives no day of `t`, after "the event starts" or "ends".
std::string NoDayWhy(const icaltimetype& t)
{
    if (t.year < kFirstYear || t.year > kLastYear)
        return "outside " + Years();
    char date[32];
    std::snprintf(date, sizeof date, "-%02d-%02d", t.month, t.day);
    return "on " + detail::YearText(t.year) + date + ", which is no date";
}

// The first and last day an occurrence from `start` lasting `length` seconds (an all-day one's
// days, as many as it lasts) covers.
std::optional<std::pair<TDateTime, TDateTime>> DaysOf(
    const icaltimetype& start, std::int64_t length)
{
    const std::optional<TDateTime> first = DayOf(start);
    if (!first)
        return std::nullopt;
    if (start.is_date)
        return std::pair(
            *first, *first + static_cast<double>(std::max<std::int64_t>(1, length / 86400) - 1));
    // A timed event: the days it touches; an end at midnight touches no more day.
    const std::int64_t startSecond = start.hour * 3600 + start.minute * 60 + start.second;
    const std::int64_t lastSecond = startSecond + std::max<std::int64_t>(length, 1) - 1;
    return std::pair(*first, *first + static_cast<double>(lastSecond / 86400));
}

// libical's errors are reported, not fatal. The mode is the process's and setting it is not
// thread-safe, so it is set once, by the first read.
void ReportLibicalErrors()
{
    static const bool set = (icalerror_set_errors_are_fatal(0), true);
    (void)set;
}

} // namespace

std::vector<TOwnDay> ParseClosures(std::string_view text, std::string_view name)
{
    const std::vector<std::size_t> lines = EventLines(text, name);
    ReportLibicalErrors();
    TComponent root(icalparser_parse_string(LibicalText(text, name).c_str()));
    if (!root)
        Fail(name, 1, "no iCalendar data (BEGIN:VCALENDAR)");
    std::vector<icalcomponent*> events;
    if (icalcomponent_isa(root.get()) == ICAL_VEVENT_COMPONENT)
        events.push_back(root.get());
    for (icalcomponent* c = icalcomponent_get_first_component(root.get(), ICAL_VEVENT_COMPONENT);
         c != nullptr; c = icalcomponent_get_next_component(root.get(), ICAL_VEVENT_COMPONENT))
        events.push_back(c);
    if (events.empty() && icalcomponent_isa(root.get()) != ICAL_VCALENDAR_COMPONENT)
        Fail(name, 1, "no iCalendar data (BEGIN:VCALENDAR)");
    std::vector<TOwnDay> closures;
    std::size_t days = 0; // of all closures, each counted against kMostImportedDays
    for (std::size_t n = 0; n < events.size(); ++n) {
        icalcomponent* event = events[n];
        const std::size_t line = n < lines.size() ? lines[n] : 1;
        if (icalproperty* error = icalcomponent_get_first_property(event, ICAL_XLICERROR_PROPERTY))
            Fail(name, line,
                "the event is malformed: " + Excerpt(icalproperty_get_xlicerror(error)));
        const icaltimetype start = icalcomponent_get_dtstart(event);
        // A start after 3000 is read as written all the same.
        if (icaltime_is_null_time(start)
            || (start.year <= kLastValidLibicalYear && !icaltime_is_valid_time(start)))
            Fail(name, line, "the event has no start (DTSTART)");
        if (!DayOf(start))
            Fail(name, line, "the event starts " + NoDayWhy(start));
        const icaltimetype end = icalcomponent_get_dtend(event);
        std::int64_t length = start.is_date ? 86400 : 0;
        if (!icaltime_is_null_time(end)) {
            const icaltimetype s = start, e = end;
            const std::optional<TDateTime> a = DayOf(s), b = DayOf(e);
            if (!b)
                Fail(name, line, "the event ends " + NoDayWhy(e));
            const double seconds = (*b - *a) * 86400.0
                + ((e.is_date ? 0 : e.hour * 3600 + e.minute * 60 + e.second)
                    - (s.is_date ? 0 : s.hour * 3600 + s.minute * 60 + s.second));
            if (seconds < 0)
                Fail(name, line, "the event ends before it starts");
            length = static_cast<std::int64_t>(seconds);
            if (start.is_date && length == 0)
                length = 86400;
        }
        const char* summary = icalcomponent_get_summary(event);
        const char* uid = icalcomponent_get_uid(event);
        TOwnDay base;
        base.Name = summary != nullptr && *summary != '\0' ? summary : "(no summary)";
        base.Source = std::string(name) + " line " + std::to_string(line);
        if (uid != nullptr && *uid != '\0')
            base.Source += std::string(", UID ") + uid;
        // The occurrences' starts: DTSTART, the RRULE's, the RDATEs, less the EXDATEs.
        std::set<std::pair<TDateTime, int>> excluded;
        for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY);
             p != nullptr; p = icalcomponent_get_next_property(event, ICAL_EXDATE_PROPERTY)) {
            const icaltimetype t = icalproperty_get_exdate(p);
            if (const auto day = DayOf(t))
                excluded.insert({*day, t.is_date ? -1 : t.hour * 3600 + t.minute * 60 + t.second});
        }
        const auto isExcluded = [&](const icaltimetype& t) {
            const auto day = DayOf(t);
            return day
                && (excluded.contains({*day, -1})
                    || excluded.contains(
                        {*day, t.is_date ? -1 : t.hour * 3600 + t.minute * 60 + t.second}));
        };
        std::vector<icaltimetype> starts;
        icalproperty* rrule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
        if (rrule == nullptr) {
            starts.push_back(start);
        } else {
            const icalrecurrencetype recurrence = icalproperty_get_rrule(rrule);
            if (recurrence.freq == ICAL_NO_RECURRENCE)
                Fail(name, line, "the event's RRULE is malformed");
            std::unique_ptr<icalrecur_iterator, TRecurDeleter> it(
                icalrecur_iterator_new(recurrence, start));
            if (!it && start.year <= kLastRepeatedYear)
                Fail(name, line, "the event's RRULE gives no day");
            if (!it)
                Fail(name, line,
                    "the event's RRULE cannot be expanded: libical repeats events up to the year "
                        + std::to_string(kLastRepeatedYear) + " only");
            for (icaltimetype t = icalrecur_iterator_next(it.get());
                 !icaltime_is_null_time(t) && t.year <= kLastYear;
                 t = icalrecur_iterator_next(it.get())) {
                if (starts.size() + closures.size() >= kMostImportedDays)
                    Fail(name, line,
                        "the event repeats on more than " + std::to_string(kMostImportedDays)
                            + " days: give its RRULE an UNTIL or COUNT");
                starts.push_back(t);
            }
            if (starts.empty())
                Fail(name, line, "the event's RRULE gives no day");
        }
        for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY);
             p != nullptr; p = icalcomponent_get_next_property(event, ICAL_RDATE_PROPERTY)) {
            const icaldatetimeperiodtype rdate = icalproperty_get_rdate(p);
            if (!icaltime_is_null_time(rdate.time))
                starts.push_back(rdate.time);
        }
        for (const icaltimetype& t : starts) {
            if (isExcluded(t))
                continue;
            const auto span = DaysOf(t, length);
            if (!span || span->second > ComposeDate(kLastYear, 12, 31))
                continue; // an occurrence past 9999 is no day of the calendar
            TOwnDay own = base;
            own.When.First = span->first;
            own.When.Last = span->second;
            closures.push_back(std::move(own));
            days += static_cast<std::size_t>(span->second - span->first) + 1;
            if (days > kMostImportedDays)
                Fail(name, line,
                    "the file gives more than " + std::to_string(kMostImportedDays) + " days");
        }
    }
    return closures;
}

std::vector<TOwnDay> ReadClosures(const std::filesystem::path& path)
{
    return ParseClosures(ReadGivenFile(path), path.string());
}

} // namespace holidaycal
