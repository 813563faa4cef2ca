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

// A content line's property or BEGIN/END name as written: "EXDATE" of "EXDATE;VALUE=DATE:...".
std::string_view NameOf(std::string_view line)
{
    return line.substr(0, std::min(line.find_first_of(";:"), line.size()));
}

// Whether `text` is `lower` in any case of its ASCII letters; checked on every line of a file,
// so without a lower-case copy.
bool IsNoCase(std::string_view text, std::string_view lower)
{
    return text.size() == lower.size()
        && std::equal(text.begin(), text.end(), lower.begin(), [](char a, char b) {
               return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
           });
}

bool StartsNoCase(std::string_view text, std::string_view lower)
{
    return IsNoCase(text.substr(0, lower.size()), lower);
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
        if (StartsNoCase(content, "begin:")) {
            if (IsNoCase(content, "begin:vevent") && open.size() <= 1)
                lines.push_back(line);
            open.push_back({std::string(content.substr(6)), line});
        } else if (StartsNoCase(content, "end:")) {
            const std::string component = LowerAscii(content.substr(4));
            const auto begun = std::find_if(open.rbegin(), open.rend(),
                [&](const TOpen& o) { return IsNoCase(o.Name, component); });
            if (begun == open.rend())
                Fail(name, line, Excerpt(content) + " without its BEGIN");
            if (begun != open.rbegin())
                leftOpen = true;
            else
                open.pop_back();
        } else if (IsNoCase(NameOf(content), "rrule") && !open.empty()
            && IsNoCase(open.back().Name, "vevent")) {
            if (open.back().Repeated)
                Fail(name, line, "a second RRULE in the event: give each rule an event of its own");
            open.back().Repeated = true;
        }
    });
    if (!open.empty())
        Fail(name, open.back().Line, "BEGIN:" + Excerpt(open.back().Name) + " without its END");
    return lines;
}

// Calls `emit(line)` with the lines libical is given for one content line: the line itself, or
// for an EXDATE or RDATE of more values than libical keeps, several lines of the same parameters.
template <class TEmit> void ForEachLibicalLine(std::string_view content, TEmit emit)
{
    const std::string_view property = NameOf(content);
    if (!IsNoCase(property, "exdate") && !IsNoCase(property, "rdate")) {
        emit(content);
        return;
    }
    const std::string_view head = content.substr(0, ValueAt(content));
    const std::string_view values = content.substr(head.size());
    std::string piece;
    std::size_t from = 0, count = 0;
    for (std::size_t at = 0; at <= values.size(); ++at) {
        if (at < values.size() && values[at] != ',')
            continue;
        if (++count < kMostValuesALine && at < values.size())
            continue;
        piece.assign(head).append(values.substr(from, at - from));
        emit(std::string_view(piece));
        from = at + 1;
        count = 0;
    }
}

struct TParserDeleter
{
    void operator()(icalparser* p) const { icalparser_free(p); }
};

// Feeds libical's parser one unfolded line at a time, so that the file is never held as one
// text for libical nor parsed into one tree; a component comes back when its outermost END is.
class TLineParser
{
public:
    TLineParser()
        : FParser(icalparser_new())
    {
        if (!FParser)
            throw std::bad_alloc();
    }
    // One content line; the components it completes are kept, several together under an XROOT
    // as libical's whole-text parser keeps them.
    void Add(std::string_view content)
    {
        ForEachLibicalLine(content, [&](std::string_view line) {
            FLine.assign(line);
            if (icalcomponent* c = icalparser_add_line(FParser.get(), FLine.data()))
                Keep(TComponent(c));
        });
    }
    // What was completed; null for nothing. An unfinished component is dropped, as libical's
    // whole-text parser drops it.
    TComponent Finish() { return std::move(FRoot); }

private:
    void Keep(TComponent c)
    {
        if (!FRoot) {
            FRoot = std::move(c);
            return;
        }
        if (icalcomponent_isa(FRoot.get()) != ICAL_XROOT_COMPONENT) {
            TComponent root(icalcomponent_new(ICAL_XROOT_COMPONENT));
            icalcomponent_add_component(root.get(), FRoot.release());
            FRoot = std::move(root);
        }
        icalcomponent_add_component(FRoot.get(), c.release());
    }

    std::unique_ptr<icalparser, TParserDeleter> FParser;
    std::string FLine; // writable, as libical's parser takes it
    TComponent FRoot;
};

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

// The closures read so far: those kept, and all of them counted against kMostImportedDays,
// kept or not.
struct TClosures
{
    std::optional<std::pair<TDateTime, TDateTime>> Within; // the days kept; none: every day
    std::vector<TOwnDay> Kept;
    std::size_t Made = 0;
    std::size_t Days = 0;
};

// Reads one event, which begins on `line`, into `closures`.
void ReadEvent(icalcomponent* event, std::size_t line, std::string_view name, TClosures& closures)
{
    if (icalproperty* error = icalcomponent_get_first_property(event, ICAL_XLICERROR_PROPERTY))
        Fail(name, line, "the event is malformed: " + Excerpt(icalproperty_get_xlicerror(error)));
    const icaltimetype start = icalcomponent_get_dtstart(event);
    // A start after 3000 is read as written all the same.
    if (icaltime_is_null_time(start)
        || (start.year <= kLastValidLibicalYear && !icaltime_is_valid_time(start)))
        Fail(name, line, "the event has no start (DTSTART)");
    if (!DayOf(start))
        Fail(name, line, "the event starts " + NoDayWhy(start));
    // How long an occurrence from `s` to `e` (none: the start's day or moment) lasts.
    const auto lengthOf = [&](const icaltimetype& s, const icaltimetype& e) {
        std::int64_t length = s.is_date ? 86400 : 0;
        if (icaltime_is_null_time(e))
            return length;
        const std::optional<TDateTime> a = DayOf(s), b = DayOf(e);
        if (!b)
            Fail(name, line, "the event ends " + NoDayWhy(e));
        const double seconds = (*b - *a) * 86400.0
            + ((e.is_date ? 0 : e.hour * 3600 + e.minute * 60 + e.second)
                - (s.is_date ? 0 : s.hour * 3600 + s.minute * 60 + s.second));
        if (seconds < 0)
            Fail(name, line, "the event ends before it starts");
        length = static_cast<std::int64_t>(seconds);
        if (s.is_date && length == 0)
            length = 86400;
        return length;
    };
    const std::int64_t length = lengthOf(start, icalcomponent_get_dtend(event));
    const char* summary = icalcomponent_get_summary(event);
    const char* uid = icalcomponent_get_uid(event);
    // Made for the first occurrence kept: most events of a long file lie outside the days asked.
    std::optional<TOwnDay> base;
    const auto made = [&] {
        TOwnDay own;
        own.Name = summary != nullptr && *summary != '\0' ? summary : "(no summary)";
        own.Source = std::string(name) + " line " + std::to_string(line);
        if (uid != nullptr && *uid != '\0')
            own.Source += std::string(", UID ") + uid;
        return own;
    };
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
    // Each with its length: an RDATE period has one of its own.
    std::vector<std::pair<icaltimetype, std::int64_t>> starts;
    icalproperty* rrule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
    if (rrule == nullptr) {
        starts.emplace_back(start, length);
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
            if (starts.size() + closures.Made >= kMostImportedDays)
                Fail(name, line,
                    "the event repeats on more than " + std::to_string(kMostImportedDays)
                        + " days: give its RRULE an UNTIL or COUNT");
            starts.emplace_back(t, length);
        }
        if (starts.empty())
            Fail(name, line, "the event's RRULE gives no day");
    }
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY);
         p != nullptr; p = icalcomponent_get_next_property(event, ICAL_RDATE_PROPERTY)) {
        const icaldatetimeperiodtype rdate = icalproperty_get_rdate(p);
        if (!icaltime_is_null_time(rdate.time)) {
            starts.emplace_back(rdate.time, length);
        } else if (const icalperiodtype& period = rdate.period;
                   !icaltime_is_null_time(period.start)) {
            // A period: its own start, and its end or its duration.
            if (!icaltime_is_null_time(period.end)) {
                starts.emplace_back(period.start, lengthOf(period.start, period.end));
            } else {
                const int seconds = icaldurationtype_as_int(period.duration);
                if (seconds < 0)
                    Fail(name, line, "the event ends before it starts");
                starts.emplace_back(period.start, seconds);
            }
        }
    }
    for (const auto& [t, lasting] : starts) {
        if (isExcluded(t))
            continue;
        const auto span = DaysOf(t, lasting);
        if (!span || span->second > ComposeDate(kLastYear, 12, 31))
            continue; // an occurrence past 9999 is no day of the calendar
        ++closures.Made;
        closures.Days += static_cast<std::size_t>(span->second - span->first) + 1;
        if (closures.Days > kMostImportedDays)
            Fail(name, line,
                "the file gives more than " + std::to_string(kMostImportedDays) + " days");
        if (closures.Within
            && (span->second < closures.Within->first || span->first > closures.Within->second))
            continue;
        if (!base)
            base = made();
        TOwnDay& own = closures.Kept.emplace_back(*base);
        own.When.First = span->first;
        own.When.Last = span->second;
    }
}

// How libical's parser sees the text's outermost components: how many it completes, and whether
// the first is an event.
struct TTopLevel
{
    std::size_t Count = 0;
    bool FirstIsEvent = false;
};

TTopLevel TopLevelOf(std::string_view text, std::string_view name)
{
    TTopLevel top;
    std::size_t depth = 0;
    bool event = false;
    ForEachContentLine(text, name, [&](std::string_view content, std::size_t) {
        if (StartsNoCase(content, "begin:")) {
            if (depth++ == 0)
                event = IsNoCase(content, "begin:vevent");
        } else if (StartsNoCase(content, "end:") && depth > 0 && --depth == 0) {
            if (top.Count++ == 0)
                top.FirstIsEvent = event;
        }
    });
    return top;
}

// Walks the content lines of `text` with the depth of the components they are in, and marks the
// events read one by one: every outermost VEVENT, and when the text is one component that is no
// event (a VCALENDAR), each VEVENT directly in it, as libical's tree would list them.
// `visit(content, inEvent, eventEnds)`: whether the line belongs to such an event, and whether
// it is that event's END.
template <class TVisit>
void ForEachLineByEvent(
    std::string_view text, std::string_view name, const TTopLevel& top, TVisit visit)
{
    const std::size_t eventDepth = top.Count == 1 && !top.FirstIsEvent ? 1 : 0;
    std::size_t depth = 0;
    bool inEvent = false;
    ForEachContentLine(text, name, [&](std::string_view content, std::size_t) {
        if (StartsNoCase(content, "begin:")) {
            if (!inEvent && depth <= eventDepth && IsNoCase(content, "begin:vevent"))
                inEvent = depth == eventDepth;
            ++depth;
            visit(content, inEvent, false);
        } else if (StartsNoCase(content, "end:") && depth > 0) {
            --depth;
            const bool ends = inEvent && depth == eventDepth;
            visit(content, inEvent, ends);
            if (ends)
                inEvent = false;
        } else {
            visit(content, inEvent, false);
        }
    });
}

} // namespace

std::vector<TOwnDay> ParseClosures(std::string_view text, std::string_view name,
    std::optional<std::pair<TDateTime, TDateTime>> within)
{
    const std::vector<std::size_t> lines = EventLines(text, name);
    ReportLibicalErrors();
    // libical read the text as C text, up to a NUL byte.
    const std::string_view parsed = text.substr(0, text.find('\0'));
    const TTopLevel top = TopLevelOf(parsed, name);
    // First the file without the events read one by one: the calendar, its time zones and the
    // rest, small whatever the number of events, which each event is put under while it is read,
    // so that its times find their zones as in the whole file's tree.
    TLineParser outer;
    ForEachLineByEvent(parsed, name, top, [&](std::string_view content, bool inEvent, bool) {
        if (!inEvent)
            outer.Add(content);
    });
    TComponent root = outer.Finish();
    // Several outermost components: libical's tree holds them, events among them, in an XROOT.
    if (top.Count > 1 && (!root || icalcomponent_isa(root.get()) != ICAL_XROOT_COMPONENT)) {
        TComponent all(icalcomponent_new(ICAL_XROOT_COMPONENT));
        if (root)
            icalcomponent_add_component(all.get(), root.release());
        root = std::move(all);
    }
    if (!root && top.Count == 0)
        Fail(name, 1, "no iCalendar data (BEGIN:VCALENDAR)");
    TClosures closures {within, {}, 0, 0};
    std::size_t n = 0; // events read
    const auto read = [&](icalcomponent* event) {
        ReadEvent(event, n < lines.size() ? lines[n] : 1, name, closures);
        ++n;
    };
    std::optional<TLineParser> inner;
    ForEachLineByEvent(parsed, name, top, [&](std::string_view content, bool inEvent, bool ends) {
        if (!inEvent)
            return;
        if (!inner)
            inner.emplace();
        inner->Add(content);
        if (!ends)
            return;
        TComponent event = inner->Finish();
        inner.reset();
        if (!event)
            return;
        if (!root) {
            // The text is this one event: libical lists it and the events directly in it.
            read(event.get());
            for (icalcomponent* c =
                     icalcomponent_get_first_component(event.get(), ICAL_VEVENT_COMPONENT);
                 c != nullptr;
                 c = icalcomponent_get_next_component(event.get(), ICAL_VEVENT_COMPONENT))
                read(c);
            return;
        }
        icalcomponent_add_component(root.get(), event.get());
        struct TTakenOut
        {
            icalcomponent* Root;
            icalcomponent* Event;
            ~TTakenOut() { icalcomponent_remove_component(Root, Event); }
        } takenOut {root.get(), event.get()};
        read(event.get());
    });
    if (n == 0 && (!root || icalcomponent_isa(root.get()) != ICAL_VCALENDAR_COMPONENT))
        Fail(name, 1, "no iCalendar data (BEGIN:VCALENDAR)");
    return std::move(closures.Kept);
}

std::vector<TOwnDay> ReadClosures(
    const std::filesystem::path& path, std::optional<std::pair<TDateTime, TDateTime>> within)
{
    return ParseClosures(ReadGivenFile(path), path.string(), within);
}

} // namespace holidaycal
