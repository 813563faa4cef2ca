/*
 * Turns a filled calendar into a year of days with marks and named holidays, and answers questions
 * about it: lookups by date, month lists and spoken phrases. MakeYearModel lays out one day per
 * date first, then places holidays, long weekends and bridge days on them by their distance from 1
 * January, and counts the month grids from the finished days last. The lookups index Days the same
 * way, so that vector must stay in date order without gaps. A mark's enumeration value is at once
 * its row in kMarks, its bit in a day's Marks and, for a holiday, the value of its kind, so these
 * orders can only change together.
 */
#include "YearModel.h"

#include <holidaycal/Countries.h>
#include <holidaycal/Export.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace holidays {
namespace {

using holidaycal::THolidayKind;
using M = TYearMark;

// Marks the words the window translates, for Qt's lupdate, which finds them by this name; the
// model itself uses no Qt.
#define QT_TRANSLATE_NOOP(context, text) text

// The colours stand at least 10 apart in lightness (L*), so that each mark keeps its own grey in
// greyscale, on a mono printer and for red-green colour blindness; a number is black on the
// light ones and white on the dark ones, at a contrast of 4.5:1 or more.
// clang-format off
constexpr TYearMarkInfo kMarks[] = {
    // mark          kinds menu entry                                                legend                                                          phrase                                                          symbol      colour    number
    {M::Public,      QT_TRANSLATE_NOOP("holidays::TMainForm", "Public holidays"),    QT_TRANSLATE_NOOP("holidays::YearMarks", "Public holiday"),     QT_TRANSLATE_NOOP("holidays::YearMarks", "public holiday"),     "\u25cf",  0xa12c2e, 0xffffff}, // L* 37
    {M::Local,       QT_TRANSLATE_NOOP("holidays::TMainForm", "Local holidays"),     QT_TRANSLATE_NOOP("holidays::YearMarks", "Local holiday"),      QT_TRANSLATE_NOOP("holidays::YearMarks", "local holiday"),      "\u25c6",  0xd17730, 0x000000}, // 59
    {M::Defacto,     QT_TRANSLATE_NOOP("holidays::TMainForm", "Days off by custom"), QT_TRANSLATE_NOOP("holidays::YearMarks", "Day off by custom"),  QT_TRANSLATE_NOOP("holidays::YearMarks", "day off by custom"),  "\u25b2",  0x4c2e73, 0xffffff}, // 26
    {M::Half,        QT_TRANSLATE_NOOP("holidays::TMainForm", "Half days"),          QT_TRANSLATE_NOOP("holidays::YearMarks", "Half day"),           QT_TRANSLATE_NOOP("holidays::YearMarks", "half day"),           "\u25d0",  0xe2c948, 0x000000}, // 81
    {M::Closure,     QT_TRANSLATE_NOOP("holidays::TMainForm", "Office closings"),    QT_TRANSLATE_NOOP("holidays::YearMarks", "Office closing"),     QT_TRANSLATE_NOOP("holidays::YearMarks", "office closing"),     "\u25a0",  0x037aa7, 0xffffff}, // 48
    {M::Bank,        QT_TRANSLATE_NOOP("holidays::TMainForm", "Bank closing days"),  QT_TRANSLATE_NOOP("holidays::YearMarks", "Bank closing day"),   QT_TRANSLATE_NOOP("holidays::YearMarks", "bank closing day"),   "\u25bc",  0x7abb75, 0x000000}, // 70
    {M::Weekend,     {},                                                             QT_TRANSLATE_NOOP("holidays::YearMarks", "Weekend"),            QT_TRANSLATE_NOOP("holidays::YearMarks", "weekend"),            {},         0xe8e8e8, 0x000000}, // 92
    {M::LongWeekend, {},                                                             QT_TRANSLATE_NOOP("holidays::YearMarks", "Long weekend"),       QT_TRANSLATE_NOOP("holidays::YearMarks", "long weekend"),       {},         0x002746, 0x000000}, // 15, a bar
    {M::Bridge,      {},                                                             QT_TRANSLATE_NOOP("holidays::YearMarks", "Bridge day"),         QT_TRANSLATE_NOOP("holidays::YearMarks", "bridge day"),         {},         0x011205, 0x000000}, // 4, a dashed frame
};
// clang-format on
constexpr std::string_view kObservedFor = QT_TRANSLATE_NOOP("holidays::YearMarks", "observed for");
constexpr std::string_view kFrom = QT_TRANSLATE_NOOP("holidays::YearMarks", "from");

// Runs at compile time: the lookups index kMarks by a mark's value without a search, so a row
// moved or left out has to stop the build rather than show one mark in another's colour and words.
constexpr bool MarksInEnumOrder()
{
    for (std::size_t i = 0; i < std::size(kMarks); ++i) {
        // A kind's row stands at its kind's value and names its menu entry; no other row does.
        if (static_cast<std::size_t>(kMarks[i].Mark) != i
            || kMarks[i].MenuEntry.empty() != (i >= holidaycal::kKindCount))
            return false;
    }
    // Bridge is the last enumerator, so 8 + 1 = 9 rows are wanted. A mark added after it must take
    // its place here.
    return std::size(kMarks) == static_cast<std::size_t>(TYearMark::Bridge) + 1;
}
static_assert(MarksInEnumOrder(), "a mark's row stands at its enumeration value, the kinds first");

// Marks has 16 bits, which leaves room for enumeration values up to 15. Public gives 1, Weekend 64
// and Bridge 256, already more than a byte holds.
std::uint16_t Bit(TYearMark mark)
{
    return static_cast<std::uint16_t>(1u << static_cast<unsigned>(mark));
}

// The ISO week of a day: the week of its Thursday, counted in that Thursday's year.
int IsoWeek(holidaycal::TDateTime day)
{
    const int weekday = holidaycal::WeekdayIso(day);
    // Friday 1 January 2027 has weekday 5, so its Thursday is one day back, 31 December 2026. The
    // year is therefore taken from the Thursday and not from the day itself.
    const holidaycal::TDateTime thursday = day + (4 - weekday);
    const auto year = static_cast<std::uint16_t>(holidaycal::SplitDate(thursday).Year);
    // In that example the Thursday is 364 days after 1 January 2026, and 364 / 7 + 1 gives week
    // 53. A Thursday 0 to 6 days into its year gives week 1, as the cast drops the fraction.
    return static_cast<int>((thursday - holidaycal::ComposeDate(year, 1, 1)) / 7) + 1;
}

std::string Word(const TWords& words, std::string_view english)
{
    // An empty function gives the English back unchanged, so callers pass `words` on without
    // testing it.
    return words ? words(english) : std::string(english);
}

// Keeps the list sorted by enumeration value and free of duplicates, whatever order the records
// come in; that value order is the legend's order.
void AddKind(std::vector<THolidayKind>& kinds, THolidayKind kind)
{
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) {
        kinds.push_back(kind);
        std::sort(kinds.begin(), kinds.end());
    }
}

} // namespace

std::span<const TYearMarkInfo> YearMarks()
{
    // The rows are constants of static storage, so a caller may keep a reference to one for as
    // long as the program runs.
    return kMarks;
}

std::span<const TYearMarkInfo> KindMarks()
{
    return std::span(kMarks).first(static_cast<std::size_t>(holidaycal::kKindCount));
}

TYearMark MarkOf(THolidayKind kind)
{
    // The cast holds because the marks begin with the kinds in THolidayKind's order. A new kind
    // has to go into both enumerations at the same position.
    return static_cast<TYearMark>(kind);
}

std::string KindWords(THolidayKind kind, std::string_view time, const TWords& words)
{
    std::string text = Word(words, YearMarks()[static_cast<std::size_t>(MarkOf(kind))].Phrase);
    // A time given for another kind is ignored, so callers need not filter it. It is appended as
    // it stands; only the phrase and "from" go through `words`.
    if (kind == THolidayKind::Half && !time.empty()) {
        text += ' ';
        text += Word(words, kFrom);
        text += ' ';
        text += time;
    }
    return text;
}

std::string PlaceName(std::string_view code)
{
    // "DE-BY-A" gives "DE". Without a hyphen find returns npos, and substr then takes the whole
    // code.
    const std::string_view country = code.substr(0, code.find('-'));
    for (int c = 0; c < holidaycal::kCountryCount; ++c) {
        const auto locale = static_cast<holidaycal::TCountryLocale>(c);
        if (holidaycal::CountryCode(locale) != country)
            continue;
        // A region not found under its country does not end the search with an error: the loop
        // runs out and the code itself is returned.
        if (const holidaycal::TRegion* region = holidaycal::FindRegion(locale, code))
            return std::string(region->NativeName);
    }
    return std::string(code);
}

std::vector<THolidayKind> TYearDay::Kinds() const
{
    std::vector<THolidayKind> kinds;
    // Read from the mark bits, not from the entries. The bits of weekends, long weekends and
    // bridge days lie past kKindCount, so a plain weekend day gives an empty list.
    for (int k = 0; k < holidaycal::kKindCount; ++k) {
        if (Has(MarkOf(static_cast<THolidayKind>(k))))
            kinds.push_back(static_cast<THolidayKind>(k));
    }
    return kinds;
}

const TYearDay& TYearModel::DayOf(int month, int day) const
{
    // at() throws for a month outside 1..12, month 0 included, since it wraps round to a huge
    // index. The day needs its own check: 31 April would otherwise quietly give 1 May.
    const auto& grid = Months.at(static_cast<std::size_t>(month - 1));
    if (day < 1 || day > grid.Days)
        throw std::out_of_range("no such day of the month");
    // Adds up the lengths of the months before: 3 March in a common year is 31 + 28 + 2 = index
    // 61.
    std::size_t index = 0;
    for (int m = 1; m < month; ++m)
        index += static_cast<std::size_t>(Months[static_cast<std::size_t>(m - 1)].Days);
    return Days[index + static_cast<std::size_t>(day - 1)];
}

const TYearDay& TYearModel::NearestDayOf(int month, int day) const
{
    // Only the day is clamped, so 0 gives the 1st; a month outside 1..12 still throws.
    const int last = Months.at(static_cast<std::size_t>(month - 1)).Days;
    return DayOf(month, std::clamp(day, 1, last));
}

const TYearDay* TYearModel::Find(holidaycal::TDateTime date) const
{
    if (Days.empty())
        return nullptr;
    // The time of day is cut off first, so any moment of a date finds its day. The pointer
    // returned looks into Days and lasts only as long as that vector is left alone.
    const double offset = std::trunc(date) - Days.front().Date;
    if (offset < 0 || offset >= static_cast<double>(Days.size()))
        return nullptr;
    return &Days[static_cast<std::size_t>(offset)];
}

std::vector<TYearMark> TYearModel::MarksPresent() const
{
    // All days' bits are gathered into one set first; walking the table afterwards gives the
    // legend's order and names each mark once.
    std::uint16_t marks = 0;
    for (const TYearDay& day : Days)
        marks |= day.Marks;
    std::vector<TYearMark> present;
    for (const TYearMarkInfo& info : YearMarks()) {
        if ((marks >> static_cast<unsigned>(info.Mark) & 1u) != 0)
            present.push_back(info.Mark);
    }
    return present;
}

const TYearDay& TYearModel::Step(const TYearDay& from, int days) const
{
    // `from` must be an element of this model's Days, not a copy, since its index comes from its
    // address. The signed type lets a step go below zero before clamping: 3 January less 7 days is
    // index -5, which becomes 1 January.
    const auto index = static_cast<std::ptrdiff_t>(&from - Days.data()) + days;
    const auto last = static_cast<std::ptrdiff_t>(Days.size()) - 1;
    return Days[static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(index, 0, last))];
}

TYearModel MakeYearModel(
    const holidaycal::TStdDato& calendar, int firstWeekday, holidaycal::TWeekend weekend)
{
    // Checked before anything is built, as the column arithmetic below counts on this range.
    if (firstWeekday < 1 || firstWeekday > 7)
        throw std::invalid_argument("a first weekday is 1 (Monday) to 7 (Sunday)");
    TYearModel model;
    model.Year = calendar.Year();
    model.FirstWeekday = firstWeekday;
    const auto year = static_cast<std::uint16_t>(model.Year);
    const holidaycal::TDateTime jan1 = holidaycal::ComposeDate(year, 1, 1);
    const holidaycal::TDateTime dec31 = holidaycal::ComposeDate(year, 12, 31);
    // Both ends are included and each step is a whole day, so a date less jan1 is its index in
    // Days. All the placing below rests on this.
    for (holidaycal::TDateTime d = jan1; d <= dec31; ++d) {
        const holidaycal::TSplitDate split = holidaycal::SplitDate(d);
        TYearDay day {d, split.Month, split.Day, holidaycal::WeekdayIso(d), IsoWeek(d), 0, {}};
        if (weekend.Contains(day.IsoWeekday))
            day.Marks |= Bit(TYearMark::Weekend);
        model.Days.push_back(std::move(day));
    }
    for (const holidaycal::THoliDay& h : calendar) {
        // A record dated outside the year is passed over, as its offset would not be a valid
        // index.
        const double offset = std::trunc(h.Date()) - jan1;
        if (offset < 0 || offset >= static_cast<double>(model.Days.size()))
            continue;
        TYearDay& day = model.Days[static_cast<std::size_t>(offset)];
        day.Marks |= Bit(MarkOf(h.Kind()));
        // WhereNative goes before the name looked up from the region code. With neither, the place
        // stays empty, which stands for everywhere.
        const std::string place = !h.WhereNative().empty() ? std::string(h.WhereNative())
            : h.Region().empty()                           ? std::string()
                                                           : PlaceName(h.Region());
        const std::string observed =
            h.ObservedFor() ? holidaycal::IsoDateText(*h.ObservedFor()) : std::string();
        // A name on a day is one entry, whatever kinds its records give it there.
        const auto same = std::find_if(day.Entries.begin(), day.Entries.end(), [&](const auto& e) {
            // All four must agree: the same name in two places, or observed for two different
            // dates, stays two entries on the day.
            return e.Native == h.NativeName() && e.English == h.EnglishName() && e.Place == place
                && e.ObservedFor == observed;
        });
        // The reference is taken after a possible emplace_back, which may move the entries;
        // nothing adds to them while it is in use.
        TYearEntry& entry = same != day.Entries.end()
            ? *same
            : day.Entries.emplace_back(TYearEntry {h.NativeName(), h.EnglishName(), place, {}, {},
                observed, h.ObservedFor().value_or(0)});
        AddKind(entry.Kinds, h.Kind());
        // The first half-day record that has a time sets it; later ones leave it alone.
        if (h.Kind() == THolidayKind::Half && entry.Time.empty())
            entry.Time = h.Time();
    }
    // Built from the calendar's own country, region and rules and the same weekend as above, so
    // that its runs agree with the days marked here.
    holidaycal::TWorkCalendar work(
        calendar.Country(), calendar.Region(), calendar.Rules(), weekend);
    const holidaycal::TLongWeekends weekends = work.LongWeekends(model.Year);
    for (const holidaycal::TDayOffRun& run : weekends.Runs) {
        // A run may cross the turn of the year, so it is clipped before it is used as an index: of
        // 31 December to 3 January only the days within this year are marked.
        for (holidaycal::TDateTime d = std::max(run.First, jan1); d <= std::min(run.Last, dec31);
             ++d)
            model.Days[static_cast<std::size_t>(d - jan1)].Marks |= Bit(TYearMark::LongWeekend);
    }
    for (const holidaycal::TBridgeDay& bridge : weekends.Bridges)
        model.Days[static_cast<std::size_t>(bridge.Day - jan1)].Marks |= Bit(TYearMark::Bridge);
    std::size_t index = 0;
    for (int month = 1; month <= 12; ++month) {
        TMonthGrid& grid = model.Months[static_cast<std::size_t>(month - 1)];
        grid.Month = month;
        const TYearDay& first = model.Days[index];
        // Adding 7 keeps the remainder from going negative. A month starting on Thursday gives (4
        // - 1 + 7) % 7 = 3 in weeks from Monday; one starting on Monday gives (1 - 7 + 7) % 7 = 1
        // in weeks from Sunday.
        grid.FirstColumn = (first.IsoWeekday - firstWeekday + 7) % 7;
        grid.Days = 0;
        // The length is counted from the days themselves, so leap years need no rule here.
        while (index + static_cast<std::size_t>(grid.Days) < model.Days.size()
            && model.Days[index + static_cast<std::size_t>(grid.Days)].Month == month)
            ++grid.Days;
        // Adding 6 rounds up to whole weeks: 31 days from column 3 give 40 / 7 = 5 rows, from
        // column 6 they give 43 / 7 = 6.
        const int rows = (grid.FirstColumn + grid.Days + 6) / 7;
        for (int row = 0; row < rows; ++row) {
            // The row's Monday, which may lie outside the month or the year.
            const holidaycal::TDateTime rowStart = first.Date - grid.FirstColumn + 7 * row;
            // In weeks from Sunday the Monday stands in column 1. The row's first day would give
            // the ISO week before, as a Sunday ends its ISO week.
            const int mondayColumn = (1 - firstWeekday + 7) % 7;
            grid.WeekNumbers.push_back(IsoWeek(rowStart + mondayColumn));
        }
        index += static_cast<std::size_t>(grid.Days);
    }
    return model;
}

std::vector<TMonthLine> MonthLines(const TYearModel& model, int month, bool english)
{
    std::vector<TMonthLine> lines;
    for (const TYearDay& day : model.Days) {
        if (day.Month != month || day.Entries.empty())
            continue;
        TMonthLine line {day.Day, {}, {}};
        // These views look at the model's own strings, which stay put while line.Names grows and
        // may move its text.
        std::vector<std::string_view> names;
        for (const TYearEntry& entry : day.Entries) {
            const std::string& name = english ? entry.English : entry.Native;
            // One name in two places is two entries but is written once; the kinds of both are
            // still merged below.
            if (std::find(names.begin(), names.end(), name) == names.end()) {
                if (!names.empty())
                    line.Names += ", ";
                line.Names += name;
                names.push_back(name);
            }
            for (const THolidayKind kind : entry.Kinds)
                AddKind(line.Kinds, kind);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

TMonthList FitMonthList(std::vector<TMonthLine> lines, int capacity)
{
    TMonthList list;
    // A negative capacity counts as no room, and then every line is hidden.
    const auto room = static_cast<std::size_t>(std::max(0, capacity));
    // The "+n more" line takes a line of the room, so it only comes where two or more would not
    // fit: a last line that fits is shown rather than counted. In a room of one line it shares
    // the line with the first day.
    const std::size_t shown = lines.size() <= room ? lines.size() : (room <= 1 ? room : room - 1);
    // With room for 5, a month of 5 lines is shown whole, and one of 7 shows 4 and hides 3. With
    // room for 1, three lines give 1 shown and 2 hidden. The two ranges meet at `shown`, so each
    // line is moved exactly once and keeps its order.
    list.Shown.assign(std::make_move_iterator(lines.begin()),
        std::make_move_iterator(lines.begin() + static_cast<std::ptrdiff_t>(shown)));
    list.Hidden.assign(std::make_move_iterator(lines.begin() + static_cast<std::ptrdiff_t>(shown)),
        std::make_move_iterator(lines.end()));
    return list;
}

std::string DayPhrase(
    const TYearDay& day, std::string_view dateWords, const TWords& words, const TDateText& dates)
{
    std::string phrase(dateWords);
    for (const TYearEntry& entry : day.Entries) {
        phrase += ", ";
        phrase += entry.Native;
        // Where both names are the same, as for a country whose own language is English, the name
        // is said once.
        if (entry.English != entry.Native) {
            phrase += ", ";
            phrase += entry.English;
        }
        if (!entry.Place.empty()) {
            phrase += ", ";
            phrase += entry.Place;
        }
        for (const THolidayKind kind : entry.Kinds) {
            phrase += ", ";
            phrase += KindWords(kind, kind == THolidayKind::Half ? entry.Time : "", words);
        }
        if (!entry.ObservedFor.empty()) {
            phrase += ", ";
            phrase += Word(words, kObservedFor);
            phrase += ' ';
            // A date of 0 stands for none, so the ISO text is used then as well as when no `dates`
            // is given.
            phrase +=
                dates && entry.ObservedDate != 0 ? dates(entry.ObservedDate) : entry.ObservedFor;
        }
    }
    // Only the marks that are not kinds of holiday: the entries have already said theirs.
    for (const TYearMark mark : {TYearMark::Weekend, TYearMark::LongWeekend, TYearMark::Bridge}) {
        if (day.Has(mark)) {
            phrase += ", ";
            phrase += Word(words, YearMarks()[static_cast<std::size_t>(mark)].Phrase);
        }
    }
    return phrase;
}

} // namespace holidays
