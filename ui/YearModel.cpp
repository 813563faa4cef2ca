#include "YearModel.h"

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

// clang-format off
constexpr TYearMarkInfo kMarks[] = {
    // mark          kinds menu entry                                                legend                                                         phrase                                                         colour    number
    {M::Public,      QT_TRANSLATE_NOOP("holidays::TMainForm", "Public holidays"),    QT_TRANSLATE_NOOP("holidays::YearMarks", "Public holiday"),    QT_TRANSLATE_NOOP("holidays::YearMarks", "public holiday"),    0xd9534f, 0xffffff},
    {M::Local,       QT_TRANSLATE_NOOP("holidays::TMainForm", "Local holidays"),     QT_TRANSLATE_NOOP("holidays::YearMarks", "Local holiday"),     QT_TRANSLATE_NOOP("holidays::YearMarks", "local holiday"),     0xf0ad4e, 0x000000},
    {M::Defacto,     QT_TRANSLATE_NOOP("holidays::TMainForm", "Days off by custom"), QT_TRANSLATE_NOOP("holidays::YearMarks", "Day off by custom"), QT_TRANSLATE_NOOP("holidays::YearMarks", "day off by custom"), 0xa569bd, 0xffffff},
    {M::Half,        QT_TRANSLATE_NOOP("holidays::TMainForm", "Half days"),          QT_TRANSLATE_NOOP("holidays::YearMarks", "Half day"),          QT_TRANSLATE_NOOP("holidays::YearMarks", "half day"),          0xf7dc6f, 0x000000},
    {M::Closure,     QT_TRANSLATE_NOOP("holidays::TMainForm", "Office closings"),    QT_TRANSLATE_NOOP("holidays::YearMarks", "Closure"),           QT_TRANSLATE_NOOP("holidays::YearMarks", "closure"),           0x5dade2, 0x000000},
    {M::Bank,        QT_TRANSLATE_NOOP("holidays::TMainForm", "Bank closing days"),  QT_TRANSLATE_NOOP("holidays::YearMarks", "Bank holiday"),      QT_TRANSLATE_NOOP("holidays::YearMarks", "bank holiday"),      0x58d68d, 0x000000},
    {M::Weekend,     {},                                                             QT_TRANSLATE_NOOP("holidays::YearMarks", "Weekend"),           QT_TRANSLATE_NOOP("holidays::YearMarks", "weekend"),           0xe3e3e3, 0x000000},
    {M::LongWeekend, {},                                                             QT_TRANSLATE_NOOP("holidays::YearMarks", "Long weekend"),      QT_TRANSLATE_NOOP("holidays::YearMarks", "long weekend"),      0x1f618d, 0x000000},
    {M::Bridge,      {},                                                             QT_TRANSLATE_NOOP("holidays::YearMarks", "Bridge day"),        QT_TRANSLATE_NOOP("holidays::YearMarks", "bridge day"),        0x147a3c, 0x000000},
};
// clang-format on
constexpr std::string_view kObservedFor = QT_TRANSLATE_NOOP("holidays::YearMarks", "observed for");

constexpr bool MarksInEnumOrder()
{
    for (std::size_t i = 0; i < std::size(kMarks); ++i) {
        // A kind's row stands at its kind's value and names its menu entry; no other row does.
        if (static_cast<std::size_t>(kMarks[i].Mark) != i
            || kMarks[i].MenuEntry.empty() != (i >= holidaycal::kKindCount))
            return false;
    }
    return std::size(kMarks) == static_cast<std::size_t>(TYearMark::Bridge) + 1;
}
static_assert(MarksInEnumOrder(), "a mark's row stands at its enumeration value, the kinds first");

std::uint16_t Bit(TYearMark mark)
{
    return static_cast<std::uint16_t>(1u << static_cast<unsigned>(mark));
}

// The ISO week of a day: the week of its Thursday, counted in that Thursday's year.
int IsoWeek(holidaycal::TDateTime day)
{
    const int weekday = holidaycal::WeekdayIso(day);
    const holidaycal::TDateTime thursday = day + (4 - weekday);
    const auto year = static_cast<std::uint16_t>(holidaycal::SplitDate(thursday).Year);
    return static_cast<int>((thursday - holidaycal::ComposeDate(year, 1, 1)) / 7) + 1;
}

} // namespace

std::span<const TYearMarkInfo> YearMarks()
{
    return kMarks;
}

std::span<const TYearMarkInfo> KindMarks()
{
    return std::span(kMarks).first(static_cast<std::size_t>(holidaycal::kKindCount));
}

TYearMark MarkOf(THolidayKind kind)
{
    return static_cast<TYearMark>(kind);
}

const TYearDay& TYearModel::DayOf(int month, int day) const
{
    const auto& grid = Months.at(static_cast<std::size_t>(month - 1));
    if (day < 1 || day > grid.Days)
        throw std::out_of_range("no such day of the month");
    std::size_t index = 0;
    for (int m = 1; m < month; ++m)
        index += static_cast<std::size_t>(Months[static_cast<std::size_t>(m - 1)].Days);
    return Days[index + static_cast<std::size_t>(day - 1)];
}

const TYearDay& TYearModel::Step(const TYearDay& from, int days) const
{
    const auto index = static_cast<std::ptrdiff_t>(&from - Days.data()) + days;
    const auto last = static_cast<std::ptrdiff_t>(Days.size()) - 1;
    return Days[static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(index, 0, last))];
}

TYearModel MakeYearModel(
    const holidaycal::TStdDato& calendar, int firstWeekday, holidaycal::TWeekend weekend)
{
    if (firstWeekday < 1 || firstWeekday > 7)
        throw std::invalid_argument("a first weekday is 1 (Monday) to 7 (Sunday)");
    TYearModel model;
    model.Year = calendar.Year();
    model.FirstWeekday = firstWeekday;
    const auto year = static_cast<std::uint16_t>(model.Year);
    const holidaycal::TDateTime jan1 = holidaycal::ComposeDate(year, 1, 1);
    const holidaycal::TDateTime dec31 = holidaycal::ComposeDate(year, 12, 31);
    for (holidaycal::TDateTime d = jan1; d <= dec31; ++d) {
        const holidaycal::TSplitDate split = holidaycal::SplitDate(d);
        TYearDay day {d, split.Month, split.Day, holidaycal::WeekdayIso(d), IsoWeek(d), 0, {}};
        if (weekend.Contains(day.IsoWeekday))
            day.Marks |= Bit(TYearMark::Weekend);
        model.Days.push_back(std::move(day));
    }
    for (const holidaycal::THoliDay& h : calendar) {
        const double offset = std::trunc(h.Date()) - jan1;
        if (offset < 0 || offset >= static_cast<double>(model.Days.size()))
            continue;
        TYearDay& day = model.Days[static_cast<std::size_t>(offset)];
        day.Marks |= Bit(MarkOf(h.Kind()));
        TYearEntry entry {h.NativeName(), h.EnglishName(), h.Region(), h.Kind(), {}};
        if (const auto holiday = h.ObservedFor())
            entry.ObservedFor = holidaycal::IsoDateText(*holiday);
        day.Entries.push_back(std::move(entry));
    }
    holidaycal::TWorkCalendar work(
        calendar.Country(), calendar.Region(), calendar.Rules(), weekend);
    const holidaycal::TLongWeekends weekends = work.LongWeekends(model.Year);
    for (const holidaycal::TDayOffRun& run : weekends.Runs) {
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
        grid.FirstColumn = (first.IsoWeekday - firstWeekday + 7) % 7;
        grid.Days = 0;
        while (index + static_cast<std::size_t>(grid.Days) < model.Days.size()
            && model.Days[index + static_cast<std::size_t>(grid.Days)].Month == month)
            ++grid.Days;
        const int rows = (grid.FirstColumn + grid.Days + 6) / 7;
        for (int row = 0; row < rows; ++row) {
            // The row's Monday, which may lie outside the month or the year.
            const holidaycal::TDateTime rowStart = first.Date - grid.FirstColumn + 7 * row;
            const int mondayColumn = (1 - firstWeekday + 7) % 7;
            grid.WeekNumbers.push_back(IsoWeek(rowStart + mondayColumn));
        }
        index += static_cast<std::size_t>(grid.Days);
    }
    return model;
}

std::string DayPhrase(const TYearDay& day, std::string_view dateWords, const TWords& words)
{
    const auto word = [&](std::string_view english) {
        return words ? words(english) : std::string(english);
    };
    std::string phrase(dateWords);
    for (const TYearEntry& entry : day.Entries) {
        phrase += ", ";
        phrase += entry.Native;
        if (entry.English != entry.Native) {
            phrase += ", ";
            phrase += entry.English;
        }
        if (!entry.Region.empty()) {
            phrase += ", ";
            phrase += entry.Region;
        }
        phrase += ", ";
        phrase += word(YearMarks()[static_cast<std::size_t>(MarkOf(entry.Kind))].Phrase);
        if (!entry.ObservedFor.empty()) {
            phrase += ", ";
            phrase += word(kObservedFor);
            phrase += ' ';
            phrase += entry.ObservedFor;
        }
    }
    for (const TYearMark mark : {TYearMark::Weekend, TYearMark::Bridge}) {
        if (day.Has(mark)) {
            phrase += ", ";
            phrase += word(YearMarks()[static_cast<std::size_t>(mark)].Phrase);
        }
    }
    return phrase;
}

} // namespace holidays
