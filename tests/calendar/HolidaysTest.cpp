/*
 * Checks the holiday record and the list that holds it, from defaulting of names to release of
 * memory. Records go in through Add or Emplace and come back by position, by enumerator, by
 * range-for or through the two name views, and the tests compare these routes with each other.
 * Ownership is made visible by a record subclass that counts its live instances, and storage use
 * by the process's heap count. The ThreeRecords fixture gives the walking tests a fresh list each,
 * while the storage tests build their own lists in nested scopes, since the moment a list is
 * destroyed is what they examine.
 */
#include <holidaycal/FormatSettings.h>
#include <holidaycal/Holidays.h>

#include "HeapInUse.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ranges>
#include <string>
#include <tuple>
#include <vector>

namespace holidaycal {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

TEST(ChooseText, PicksTheFirstWhenSet)
{
    EXPECT_EQ(ChooseText(true, "a", "b"), "a");
    EXPECT_EQ(ChooseText(false, "a", "b"), "b");
}

// An empty English name takes the native one, but an empty native name stays empty even when an
// English one is given. The text is copied as it stands: "1. Juledag " keeps its trailing space in
// both names.
TEST(THoliDay, DefaultsOnlyTheEnglishNameFromTheNativeOne)
{
    struct Case
    {
        const char* Native;
        const char* English;
        const char* ExpectedEnglish;
    };
    constexpr Case kCases[] = {
        {"Memorial Day", "", "Memorial Day"},
        {"", "", ""},
        {"", "Easter Monday", "Easter Monday"},
        {"Juledag", "Christmas Day", "Christmas Day"},
        {"1. Juledag ", "", "1. Juledag "},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.Native);
        const THoliDay record(c.Native, c.English, 40000.0);
        EXPECT_EQ(record.NativeName(), c.Native);
        EXPECT_EQ(record.EnglishName(), c.ExpectedEnglish);
        EXPECT_EQ(record.Date(), 40000.0);
        EXPECT_TRUE(record.FriendlyDate());
    }
}

TEST(THoliDay, StoresWrittenPropertiesUnchanged)
{
    THoliDay record("Juledag", "Christmas Day", 1.0);
    record.SetEnglishName("");
    record.SetNativeName(" x ");
    // Negative and fractional on purpose: rounding to a whole day or clamping at zero would change
    // -1.25.
    record.SetDate(-1.25);
    EXPECT_EQ(record.EnglishName(), ""); // defaulting happens at creation only
    EXPECT_EQ(record.NativeName(), " x ");
    EXPECT_EQ(record.Date(), -1.25);
}

TEST(THoliDay, FriendlyDateChoosesLongOrShortText)
{
    // The settings belong to the whole process and this test has no fixture to restore them, so it
    // keeps a copy and writes it back in its last line. Keep the checks between as EXPECT: a
    // failing ASSERT would return early and leave these patterns to later tests.
    const TFormatSettings saved = FormatSettings();
    FormatSettings() = {"en_US", "EEEE, MMMM d, y", "M/d/yy"};
    THoliDay record("Karfreitag", "Good Friday", ComposeDate(2012, 4, 6));
    EXPECT_EQ(record.DateAsStr(), "Friday, April 6, 2012");
    record.SetFriendlyDate(false);
    EXPECT_EQ(record.DateAsStr(), "4/6/12");
    record.SetFriendlyDate(true);
    EXPECT_EQ(record.DateAsStr(), "Friday, April 6, 2012");
    FormatSettings() = saved;
}

// Three records with distinct names on the same date.
class ThreeRecords : public ::testing::Test
{
protected:
    // Adding by names makes the list create the record itself, which a list built with false
    // refuses, so this also relies on a default-made list being an owning one.
    ThreeRecords()
    {
        for (const auto& [native, english] : kNames)
            FList.Add(native, english, 41000.0);
    }

    static constexpr std::pair<const char*, const char*> kNames[] = {{"Påskedag", "Easter Sunday"},
        {"2. Påskedag", "Easter Monday"}, {"Juledag", "Christmas Day"}};
    THolidayList FList;
};

TEST_F(ThreeRecords, KeepsInsertionOrderAndReturnsPositions)
{
    EXPECT_EQ(FList.Count(), 3);
    // Add returns the position of the new record, which is the count before the call: three
    // records are present, so the fourth gets 3.
    EXPECT_EQ(FList.Add("Nytårsdag", "New Year's day", 41000.0), 3);
    EXPECT_EQ(FList[3].NativeName(), "Nytårsdag");
    EXPECT_EQ(FList[0].NativeName(), "Påskedag");
    EXPECT_EQ(FList[2].EnglishName(), "Christmas Day");
    THolidayList empty;
    EXPECT_EQ(empty.Add("a", "b", 0), 0);
}

TEST_F(ThreeRecords, RejectsPositionsOutsideTheList)
{
    // One below the first position, the count itself (one past the last record), and a position
    // far beyond what three records could occupy.
    for (const int index : {-1, 3, 1 << 30}) {
        SCOPED_TRACE(index);
        EXPECT_THAT([&] { (void)FList[index]; },
            ThrowsMessage<EArgumentOutOfRangeException>(StrEq(kArgumentOutOfRange)));
    }
    EXPECT_EQ(FList.Count(), 3);
}

TEST_F(ThreeRecords, ViewsAreMadeOnceAndSeeLaterChanges)
{
    // Both references are held across the Add and the Clear below. They stay correct only because
    // a view reads the list at each call; a view that copied the names when made would still
    // report three here.
    const auto& native = FList.NativeNames();
    const auto& english = FList.EnglishNames();
    EXPECT_EQ(&native, &FList.NativeNames());
    EXPECT_EQ(&english, &FList.EnglishNames());
    FList.Add("Ny", "New", 1.0);
    EXPECT_EQ(native.Count(), 4);
    EXPECT_THAT(native.ToArray(), ElementsAre("Påskedag", "2. Påskedag", "Juledag", "Ny"));
    EXPECT_THAT(
        english.ToArray(), ElementsAre("Easter Sunday", "Easter Monday", "Christmas Day", "New"));
    FList.Clear();
    EXPECT_EQ(english.Count(), 0);
    EXPECT_THAT(english.ToArray(), IsEmpty());
}

// All routes to the names agree: the view's own enumerator, the generic base, range-for, ToArray.
TEST_F(ThreeRecords, EveryWalkOfAViewYieldsItsOwnNames)
{
    struct Route
    {
        const char* Name;
        // Typed as the generic base, so the loop below goes through the common interface; the walk
        // after it calls the view's own type instead.
        const TEnumerable<std::string>& View;
        std::vector<std::string> Expected;
    };
    const Route kRoutes[] = {
        {"native", FList.NativeNames(), {"Påskedag", "2. Påskedag", "Juledag"}},
        {"english", FList.EnglishNames(), {"Easter Sunday", "Easter Monday", "Christmas Day"}},
    };
    for (const Route& route : kRoutes) {
        SCOPED_TRACE(route.Name);
        std::vector<std::string> generic, ranged;
        const auto enumerator = route.View.GetEnumerator();
        while (enumerator->MoveNext())
            generic.push_back(enumerator->Current());
        for (const std::string& name : route.View)
            ranged.push_back(name);
        EXPECT_EQ(generic, route.Expected);
        EXPECT_EQ(ranged, route.Expected);
        EXPECT_EQ(route.View.ToArray(), route.Expected);
    }
    std::vector<std::string> own;
    const auto nativeEnumerator = FList.NativeNames().GetEnumerator();
    while (nativeEnumerator->MoveNext())
        own.push_back(nativeEnumerator->Current());
    EXPECT_EQ(own, kRoutes[0].Expected);
}

TEST_F(ThreeRecords, EnumeratorsStopAtTheEndAndRefuseCurrentOffARecord)
{
    const auto names = FList.EnglishNames().GetEnumerator();
    const auto records = FList.GetEnumerator();
    // One matcher serves both kinds of enumerator, before the first MoveNext and after the last,
    // so both must fail with the same exception and message.
    const auto outOfRange = ThrowsMessage<EArgumentOutOfRangeException>(StrEq(kArgumentOutOfRange));
    EXPECT_THAT([&] { (void)names->Current(); }, outOfRange);
    EXPECT_THAT([&] { (void)records->Current(); }, outOfRange);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(names->MoveNext());
        ASSERT_TRUE(records->MoveNext());
        EXPECT_EQ(names->Current(), kNames[i].second);
        EXPECT_EQ(records->Current().NativeName(), kNames[i].first);
    }
    // Asked twice, because an enumerator that kept stepping after the end could pass the first
    // call and still go wrong on the second.
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(names->MoveNext());
        EXPECT_FALSE(records->MoveNext());
    }
    EXPECT_THAT([&] { (void)names->Current(); }, outOfRange);
    EXPECT_THAT([&] { (void)records->Current(); }, outOfRange);
    // Exhausted stays exhausted, even when the list grows afterwards.
    FList.Add("Ny", "New", 1.0);
    // The list now has four records, so position 3 exists. An enumerator that merely compared its
    // position with the count would carry on here; the end has to be remembered.
    EXPECT_FALSE(names->MoveNext());
    EXPECT_FALSE(records->MoveNext());
}

TEST(THolidayList, WalksOfAnEmptyListEndAtOnce)
{
    THolidayList list;
    EXPECT_FALSE(list.GetEnumerator()->MoveNext());
    EXPECT_FALSE(list.NativeNames().GetEnumerator()->MoveNext());
    EXPECT_FALSE(list.EnglishNames().GetEnumerator()->MoveNext());
    EXPECT_EQ(list.NativeNames().Count(), 0);
    EXPECT_THAT(list.NativeNames().ToArray(), IsEmpty());
    EXPECT_TRUE(list.begin() == list.end());
}

// Range-for reads Count at every step, like MoveNext: records added during the walk are visited.
TEST_F(ThreeRecords, RangeForSeesRecordsAddedDuringTheWalk)
{
    std::vector<std::string> visited;
    for (THoliDay& record : FList) {
        visited.push_back(record.NativeName());
        // True on the first pass only. Adding on each pass would keep the end moving away and the
        // loop would not finish.
        if (visited.size() == 1)
            FList.Add("Ny", "New", 1.0);
    }
    EXPECT_THAT(visited, ElementsAre("Påskedag", "2. Påskedag", "Juledag", "Ny"));
    std::vector<std::string> names;
    for (const std::string& name : FList.NativeNames()) {
        names.push_back(name);
        // The walk starts with four names, and this adds the fifth while standing on the last one.
        // The end is therefore tested after the body has run, and five names are visited.
        if (names.size() == 4)
            FList.Add("Nyere", "Newer", 2.0);
    }
    EXPECT_EQ(names.size(), 5u);
}

// Counts live records, so ownership shows in numbers.
class CountedHoliDay : public THoliDay
{
public:
    // The counter is held by reference, so it must outlive the records; the tests declare it
    // before the list.
    explicit CountedHoliDay(int& live)
        : THoliDay("x", "y", 0)
        , FLive(live)
    {
        ++FLive;
    }
    // The list holds these as plain THoliDay, so the count falls only because the base destructor
    // is virtual.
    ~CountedHoliDay() override { --FLive; }

private:
    int& FLive;
};

TEST(THolidayList, AnOwningListReleasesItsRecordsAReferencingOneDoesNot)
{
    int live = 0;
    {
        THolidayList owner(true);
        owner.Add(std::make_unique<CountedHoliDay>(live));
        owner.Add(std::make_unique<CountedHoliDay>(live));
        {
            THolidayList reference(false);
            reference.Add(owner[0]);
            reference.Add(owner[1]);
            reference.Clear();
            // Added again after Clear, so that the list's destruction, and not just Clear, is seen
            // to leave the record alone.
            reference.Add(owner[0]);
        }
        EXPECT_EQ(live, 2); // the referencing list released nothing
        EXPECT_EQ(owner[0].NativeName(), "x");
        owner.Clear();
        EXPECT_EQ(live, 0);
        // Left in the list at the end of the scope, so that the destructor has a record to
        // release.
        owner.Add(std::make_unique<CountedHoliDay>(live));
        (void)owner.NativeNames(); // views go with the list
        EXPECT_EQ(live, 1);
    }
    EXPECT_EQ(live, 0);
}

// A list refilled after Clear reuses its plain records' storage: each new record must still be
// exactly what a new THoliDay would be, whatever the old one had been changed to.
TEST(THolidayList, ARefilledListGivesRecordsAsNew)
{
    THolidayList list(true);
    list.Add("Kristi Himmelfartsdag", "Ascension Day", 41'000);
    list.Emplace("Juledag", "Christmas Day", 41'001);
    list[0].SetFriendlyDate(false);
    list[1].SetEnglishName("changed");
    list.Clear();
    // The empty English name matters: a reused record must default it to "Nytårsdag" again and not
    // keep "changed" or "Christmas Day".
    list.Emplace("Nytårsdag", "", 41'002);
    list.Add("2. Påskedag", "Easter Monday", 41'003);
    list.Add("Påskedag", "", 41'004); // one more than was kept
    ASSERT_EQ(list.Count(), 3);
    const std::tuple<std::string, std::string, double, bool> expected[] = {
        {"Nytårsdag", "Nytårsdag", 41'002, true},
        {"2. Påskedag", "Easter Monday", 41'003, true},
        {"Påskedag", "Påskedag", 41'004, true},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::tuple(list[i].NativeName(), list[i].EnglishName(), list[i].Date(),
                      list[i].FriendlyDate()),
            expected[i]);
    }
}

// A list going leaves its storage for the next list made on its thread: that list's records must
// still be exactly what new records would be, and the records a caller gave go with their list.
TEST(THolidayList, ANewListAfterAnotherWentGivesRecordsAsNew)
{
    int live = 0;
    {
        THolidayList first(true);
        // The region is given here and left out in the second list, where it must read as empty.
        first.Emplace("Juledag", "Christmas Day", 41'001, "DK-XX");
        first.Add(std::make_unique<CountedHoliDay>(live));
        first.Emplace("Nytårsdag", "", 41'002);
        first[0].SetFriendlyDate(false);
        first[2].SetEnglishName("changed");
        first.Clear();
        first.Emplace("Helligtrekonger", "", 41'003);
    }
    EXPECT_EQ(live, 0);
    THolidayList second(true);
    second.Emplace("Påskedag", "", 41'004);
    second.Emplace("2. Påskedag", "Easter Monday", 41'005);
    second.Emplace("Langfredag", "Good Friday", 41'006); // more than the first list made
    ASSERT_EQ(second.Count(), 3);
    const std::tuple<std::string, std::string, std::string, double, bool> expected[] = {
        {"Påskedag", "Påskedag", "", 41'004, true},
        {"2. Påskedag", "Easter Monday", "", 41'005, true},
        {"Langfredag", "Good Friday", "", 41'006, true},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const THoliDay& h = second[i];
        EXPECT_EQ(
            std::tuple(h.NativeName(), h.EnglishName(), h.Region(), h.Date(), h.FriendlyDate()),
            expected[i]);
    }
}

// What a list leaves behind is bounded: a long list's storage is freed when it goes.
TEST(THolidayList, LeavesNoLongListsStorageBehind)
{
    {
        THolidayList warm(true); // this thread's left storage, and the allocator, in use
        warm.Emplace("a", "", 0);
    }
    // Read after the warming list is gone, so that what one short list leaves behind is already
    // part of the baseline.
    const std::size_t before = test::HeapInUse();
    {
        THolidayList list(true);
        // The name has 42 characters, too long for the string's inline buffer, so it takes heap
        // space of its own. Kept native names alone would come to 5,000 times 43 bytes, about
        // 215,000, well over the 65,536 allowed.
        for (int i = 0; i < 5'000; ++i)
            list.Emplace("Et navn for langt til strengens egen plads", "", i);
    }
    EXPECT_LT(test::HeapInUse(), before + 64 * 1024);
}

// Records the list makes share blocks of storage: growing well past a block moves none of them,
// and records given by Add keep their own lifetime among them.
TEST(THolidayList, RecordsKeepTheirPlaceAsTheListGrows)
{
    int live = 0;
    {
        THolidayList list(true);
        std::vector<const THoliDay*> places;
        for (int i = 0; i < 500; ++i) {
            // True for i = 0, 50, and so on to 450, which gives the ten counted records expected
            // below, 510 records in all.
            if (i % 50 == 0)
                list.Add(std::make_unique<CountedHoliDay>(live));
            list.Emplace("Navn " + std::to_string(i), "", i);
            // The position is taken from the count and not from i, since the counted records shift
            // it: for i = 0 the plain record is already at position 1.
            places.push_back(&list[list.Count() - 1]);
        }
        EXPECT_EQ(live, 10);
        for (int i = 0; i < 500; ++i) {
            SCOPED_TRACE(i);
            // Read through the addresses taken while the list was growing; a list that moved its
            // records would leave them dangling. They are not used again after the Clear below.
            ASSERT_EQ(
                places[static_cast<std::size_t>(i)]->NativeName(), "Navn " + std::to_string(i));
            EXPECT_EQ(places[static_cast<std::size_t>(i)]->Date(), i);
        }
        list.Clear();
        EXPECT_EQ(live, 0);
        for (int i = 0; i < 600; ++i) // the 500 kept records, then new ones
            list.Emplace("Ny", "New", i);
        EXPECT_EQ(list[599].EnglishName(), "New");
    }
    EXPECT_EQ(live, 0);
}

TEST(THolidayList, RefusesRecordsThatWouldHaveNoOwnerOrTwo)
{
    THolidayList owner(true), reference(false);
    THoliDay record("a", "b", 0);
    // Owning a record that lives on the caller's stack would destroy it twice. The next two cases
    // are the reverse: a referencing list would have nobody to release the record.
    EXPECT_THROW(owner.Add(record), std::logic_error);
    EXPECT_THROW(reference.Add(std::make_unique<THoliDay>("a", "b", 0)), std::logic_error);
    EXPECT_THROW(reference.Add("a", "b", 0), std::logic_error);
    EXPECT_THROW(owner.Add(std::unique_ptr<THoliDay>()), std::invalid_argument);
    EXPECT_EQ(owner.Count(), 0);
    EXPECT_EQ(reference.Count(), 0);
}

} // namespace
} // namespace holidaycal

namespace holidaycal {
namespace {

// Checked for the const list too, because its iterators come from a const begin and end that could
// fail the concept separately.
static_assert(std::ranges::forward_range<THolidayList>);
static_assert(std::ranges::forward_range<const THolidayList>);

TEST_F(ThreeRecords, AreAForwardRangeForTheStandardAlgorithms)
{
    // Makes the middle record the single latest one, so the search can stop neither at the first
    // nor at the last by accident, and two records remain on 41000.
    FList[1].SetDate(41200.0);
    const THolidayList& records = FList;
    const auto latest =
        std::ranges::max_element(records, {}, [](const THoliDay& h) { return h.Date(); });
    ASSERT_NE(latest, records.end());
    EXPECT_EQ(latest->NativeName(), "2. Påskedag");
    EXPECT_EQ(
        std::ranges::count_if(records, [](const THoliDay& h) { return h.Date() == 41000.0; }), 2);
    EXPECT_EQ(std::ranges::distance(records), 3);
    // Two walks meet at the same record.
    auto a = records.begin();
    auto b = std::ranges::next(records.begin());
    EXPECT_NE(a, b);
    EXPECT_EQ(++a, b);
}

TEST(THoliDay, SaysTheDayOfTheHolidayItIsObservedFor)
{
    // Day 0 is 1899-12-30, so 44555 is Saturday 2021-12-25 and 44554 the Friday before it.
    THoliDay record("Christmas Day (observed)", "", 44554);
    EXPECT_FALSE(record.ObservedFor());
    record.SetObservedFor(44555.0);
    EXPECT_EQ(record.ObservedFor(), 44555.0);
    // Moving the record's own date leaves the observed holiday's day as it was; the two are
    // independent.
    record.SetDate(44553);
    EXPECT_EQ(record.ObservedFor(), 44555.0);
    record.SetObservedFor(std::nullopt);
    EXPECT_FALSE(record.ObservedFor());

    // A record made again in a refilled list is no observed one any more.
    THolidayList refilled;
    // Emplace returns the new record's position, which is used at once to reach the record.
    refilled[refilled.Emplace("a", "a", 1)].SetObservedFor(2.0);
    refilled.Clear();
    EXPECT_FALSE(refilled[refilled.Emplace("b", "b", 3)].ObservedFor());
}

} // namespace
} // namespace holidaycal
