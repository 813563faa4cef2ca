// Sequences of operations on a calendar's own list, a referencing list and their views and
// enumerators, checked against a plain model: counts, order, month and name queries, and the
// enumerator contract (before the first step, on a record, exhausted for good).
#include "FuzzCheck.h"

#include <holidaycal/StdDato.h>

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace holidaycal;

// What the calendar should return for one record. English holds the expected getter result, so an
// entry added without an English name has the native name here.
struct TModelRecord
{
    std::string Native, English;
    TDateTime Date;
};

// A live enumerator and where the model says it stands (-1 before the first step).
struct TWalk
{
    // Kept alive across Add, Clear and refills of the calendar, so a walk may be stepped after the
    // records it began on are gone.
    std::unique_ptr<TEnumerator<std::string>> Names;
    bool Native;
    int Index = -1;
};

// Only the out-of-range exception counts as true. Any other exception leaves the target uncaught,
// so a wrong exception type also shows up as a finding.
bool ThrowsOutOfRange(auto read)
{
    try {
        read();
        return false;
    } catch (const EArgumentOutOfRangeException&) {
        return true;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    TStdDato calendar;
    calendar.SetYear(2012); // Denmark with Sunday entries: 65 records to start from
    // Seeded from the calendar itself: the table's contents are taken as given, and only what
    // later operations do to them is checked.
    std::vector<TModelRecord> model;
    for (const THoliDay& record : calendar)
        model.push_back({record.NativeName(), record.EnglishName(), record.Date()});
    THolidayList references(false);
    // Runs parallel to references. Positions stay valid while Add appends at the end, and both are
    // emptied whenever the model is rebuilt.
    std::vector<std::size_t> referenced; // positions in the model
    std::vector<TWalk> walks;

    while (input.remaining_bytes() > 0) {
        switch (input.ConsumeIntegralInRange(0, 8)) {
        case 0: { // Add
            std::string native = input.ConsumeRandomLengthString(24);
            std::string english = input.ConsumeRandomLengthString(24);
            // Half the dates are whole days in or near the calendar's range; the rest can carry a
            // fraction or lie far outside it.
            const double date = input.ConsumeBool()
                ? std::trunc(input.ConsumeFloatingPointInRange(-700000.0, 3000000.0))
                : input.ConsumeFloatingPoint<double>();
            // Add returns the new record's position, which is the count before the call. Records
            // keep insertion order and are not sorted by date.
            FUZZ_CHECK(calendar.Add(native, english, date) == static_cast<int>(model.size()));
            model.push_back({native, english.empty() ? native : english, date});
            break;
        }
        case 1: // Clear: the referencing list must go first, its records are released
            references.Clear();
            referenced.clear();
            calendar.Clear();
            model.clear();
            break;
        case 2: // refill from the rules
            references.Clear();
            referenced.clear();
            // Any country, or one value outside the enumeration; each under an edition it has.
            calendar.SetCountry(
                static_cast<TCountryLocale>(input.ConsumeIntegralInRange(0, kCountryCount)));
            calendar.SetRules(HasDesignedTable(calendar.Country())
                        || static_cast<int>(calendar.Country()) == kCountryCount
                    ? TRules::Fixed
                    : TRules::Law);
            calendar.SetMarkSunday(input.ConsumeBool());
            // Stays within 1..9999, the years for which EasterSunday succeeds, since no conversion
            // error is caught here.
            calendar.MakeHoliDays(
                static_cast<std::uint16_t>(input.ConsumeIntegralInRange(1, 9999)));
            model.clear();
            for (const THoliDay& record : calendar)
                model.push_back({record.NativeName(), record.EnglishName(), record.Date()});
            break;
        case 3: { // refer to a record
            // With an empty model, size() - 1 would wrap around to the largest size_t.
            if (model.empty())
                break;
            // The same record may be drawn again; each Add must still lengthen the referencing
            // list by one.
            const auto i = input.ConsumeIntegralInRange<std::size_t>(0, model.size() - 1);
            FUZZ_CHECK(references.Add(calendar[static_cast<int>(i)])
                == static_cast<int>(referenced.size()));
            referenced.push_back(i);
            break;
        }
        case 4: { // read a position, in range or not
            // Reaches two positions past either end: with 65 records it draws -2..66, of which
            // 0..64 are inside.
            const int i = input.ConsumeIntegralInRange(-2, static_cast<int>(model.size()) + 1);
            const bool inside = i >= 0 && i < static_cast<int>(model.size());
            FUZZ_CHECK(ThrowsOutOfRange([&] { (void)calendar[i]; }) == !inside);
            if (inside)
                FUZZ_CHECK(calendar[i].NativeName() == model[static_cast<std::size_t>(i)].Native);
            break;
        }
        case 5: { // start a walk, kept across later operations
            if (walks.size() < 4) {
                const bool native = input.ConsumeBool();
                auto names = native ? calendar.NativeNames().GetEnumerator()
                                    : calendar.EnglishNames().GetEnumerator();
                FUZZ_CHECK(ThrowsOutOfRange([&] { (void)names->Current(); }));
                walks.push_back({std::move(names), native});
            }
            break;
        }
        case 6: { // step a walk
            if (walks.empty())
                break;
            TWalk& walk = walks[input.ConsumeIntegralInRange<std::size_t>(0, walks.size() - 1)];
            // Read afresh at each step, because the list may have grown or shrunk since the last
            // one. With 3 records, the steps from -1, 0 and 1 expect true; the step from 2 expects
            // false and leaves Index at 3, where it stays while the count is 3.
            const int count = static_cast<int>(model.size());
            const bool expected = walk.Index < count && walk.Index + 1 < count;
            if (walk.Index < count)
                ++walk.Index;
            FUZZ_CHECK(walk.Names->MoveNext() == expected);
            if (expected) {
                const TModelRecord& record = model[static_cast<std::size_t>(walk.Index)];
                FUZZ_CHECK(walk.Names->Current() == (walk.Native ? record.Native : record.English));
            } else {
                FUZZ_CHECK(ThrowsOutOfRange([&] { (void)walk.Names->Current(); }));
            }
            break;
        }
        case 7: { // whole walks and copies agree with the model
            const auto natives = calendar.NativeNames().ToArray();
            const auto englishes = calendar.EnglishNames().ToArray();
            FUZZ_CHECK(natives.size() == model.size() && englishes.size() == model.size());
            std::size_t i = 0;
            for (const THoliDay& record : calendar) {
                FUZZ_CHECK(record.NativeName() == model[i].Native && natives[i] == model[i].Native);
                FUZZ_CHECK(englishes[i] == model[i].English);
                // NaN never equals itself, so two NaN dates have to be matched separately.
                FUZZ_CHECK(std::isnan(model[i].Date) ? std::isnan(record.Date())
                                                     : record.Date() == model[i].Date);
                ++i;
            }
            // Catches an enumeration that stops early, which the checks inside the loop would
            // miss.
            FUZZ_CHECK(i == model.size());
            FUZZ_CHECK(references.Count() == static_cast<int>(referenced.size()));
            // Compares addresses, not values: the list must refer to the calendar's own objects,
            // even after later Adds.
            for (int r = 0; r < references.Count(); ++r)
                FUZZ_CHECK(&references[r]
                    == &calendar[static_cast<int>(referenced[static_cast<std::size_t>(r)])]);
            break;
        }
        case 8: { // month and name queries
            const int month = input.ConsumeIntegralInRange(-1, 13);
            // Year 0 asks for the calendar's current year; -1 and 10000 lie just outside the
            // supported years.
            const int year = input.ConsumeBool() ? 0 : input.ConsumeIntegralInRange(-1, 10000);
            const auto found = calendar.GetHoliDaysInMonth(month, year);
            const int wantedYear = year == 0 ? calendar.Year() : year;
            int expected = 0;
            for (std::size_t i = 0; i < model.size(); ++i) {
                const TSplitDate split = SplitDate(model[i].Date);
                if (split.Month == month && split.Year == wantedYear) {
                    // expected is also the next position in found, so matches must come in
                    // calendar order. The count is tested first, or a missing record would throw
                    // instead of failing the check.
                    FUZZ_CHECK(expected < found->Count()
                        && &(*found)[expected] == &calendar[static_cast<int>(i)]);
                    ++expected;
                }
            }
            // Equal counts rule out surplus records at the end. The result must not own its
            // records, which still belong to the calendar.
            FUZZ_CHECK(found->Count() == expected && !found->OwnsObjects());
            const double date = input.ConsumeFloatingPoint<double>();
            std::string name;
            // The first record on the day wins, and the name stays empty if there is none. Only
            // the queried date is truncated: 2.7 finds a record dated 2.0, but one dated 2.7 is
            // never found.
            for (const TModelRecord& record : model) {
                if (record.Date == std::trunc(date)) {
                    name = record.Native;
                    break;
                }
            }
            FUZZ_CHECK(calendar.GetHoliDayName(date) == name);
            break;
        }
        }
    }
    return 0;
}
