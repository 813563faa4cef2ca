#pragma once

#include <holidaycal/DateOps.h>
#include <holidaycal/Enumerable.h>
#include <holidaycal/Kinds.h>

#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace holidaycal {

namespace rules {
struct TRowRecords;
} // namespace rules

// Threads: a list, its records and its name views belong to one thread at a time; even a const
// list is not safe to share, as reading its name views makes them on first use.

enum class TLanguage : std::uint8_t { hdNative, hdEnglish };

// `yes` when the flag is set, else `no`.
inline std::string ChooseText(bool flag, const std::string& yes, const std::string& no)
{
    return flag ? yes : no;
}

// One entry of a holiday list. Writing a property stores the value as given. The destructor is
// virtual so that records of a derived class are released correctly by an owning list.
class THoliDay
{
public:
    // An empty English name takes the native name; the reverse never happens.
    THoliDay(std::string Native, std::string English, TDateTime aDate);
    // The same, each name built once straight from the text it views.
    THoliDay(std::in_place_t, std::string_view Native, std::string_view English, TDateTime aDate);
    virtual ~THoliDay() = default;
    THoliDay(const THoliDay&) = default;
    THoliDay& operator=(const THoliDay&) = default;

    const std::string& NativeName() const { return FNativeName; }
    void SetNativeName(std::string value)
    {
        FNativeName = std::move(value);
        FState &= static_cast<std::uint8_t>(~kNamesOfRow);
    }
    const std::string& EnglishName() const { return FEnglishName; }
    void SetEnglishName(std::string value)
    {
        FEnglishName = std::move(value);
        FState &= static_cast<std::uint8_t>(~kNamesOfRow);
    }
    TDateTime Date() const { return FDate; }
    void SetDate(TDateTime value) { FDate = value; }
    bool FriendlyDate() const { return FFriendlyDate; }
    void SetFriendlyDate(bool value) { FFriendlyDate = value; }
    // The region code of a holiday that only a region keeps ("DE-BY"); empty for a national
    // record, a Sunday entry and every record of the fixed tables.
    const std::string& Region() const { return FRegion; }
    void SetRegion(std::string value) { FRegion = std::move(value); }
    // What kind of day it is: public for every record of the holiday tables (and a record made by
    // hand), another kind for the calendar's records of the other kinds.
    THolidayKind Kind() const { return FKind; }
    void SetKind(THolidayKind value) { FKind = value; }
    // From when the day is off ("14:00", "last half"); empty where no time is known.
    std::string_view Time() const
    {
        return FDetails != nullptr ? FDetails->Time : std::string_view {};
    }
    // Where a local holiday holds, in the country's language and in English; empty for others.
    std::string_view WhereNative() const
    {
        return FDetails != nullptr ? FDetails->WhereNative : std::string_view {};
    }
    std::string_view WhereEnglish() const
    {
        return FDetails != nullptr ? FDetails->WhereEnglish : std::string_view {};
    }
    // The key of the holiday the record was made for ("corpus-christi", "sunday" for a Sunday
    // entry): the same in every period, edition and language, and after a rename; an observed
    // record carries its holiday's. Empty for a record made by hand. Like the time and the place,
    // it comes from the tables' constant data, so it has no setter.
    std::string_view Key() const
    {
        return FDetails != nullptr ? FDetails->Key : std::string_view {};
    }

    // The day of the holiday an observed record stands for: 2021-12-24's "Christmas Day
    // (observed)" holds 2021-12-25, 2021-12-31's "New Year's Day (observed)" 2022-01-01. Empty for
    // every other record. Kept as a whole day beside the record's own Date, which writing either
    // leaves as it is.
    std::optional<TDateTime> ObservedFor() const
    {
        return (FState & kObserved) != 0 ? std::optional<TDateTime>(FObservedFor) : std::nullopt;
    }
    // Stores the day's whole part; empty makes the record no observed one.
    void SetObservedFor(std::optional<TDateTime> value)
    {
        FObservedFor = value ? static_cast<std::int32_t>(*value) : 0;
        FState = static_cast<std::uint8_t>(value ? FState | kObserved : FState & ~kObserved);
    }

    // Date in the process-wide long (FriendlyDate, the default) or short date pattern of
    // FormatSettings(), read at each call; empty for a value before 0001-01-01 or with no day.
    std::string DateAsStr() const;

private:
    friend class THolidayList;
    // Makes a kept record new again, as the in-place constructor would, reusing its storage.
    void Renew(std::string_view Native, std::string_view English, TDateTime aDate,
        std::string_view Region, THolidayKind Kind, const THolidayDetails* Details);

    // The names first and the small fields together: one allocation size class smaller.
    std::string FNativeName;
    std::string FEnglishName;
    std::string FRegion;
    TDateTime FDate;
    const THolidayDetails* FDetails = nullptr; // the tables' constant data, or none
    bool FFriendlyDate = true;
    THolidayKind FKind = THolidayKind::Public;
    // The designed record's language: set at creation, never read, changed or shown. Kept as the
    // design has it; it fills padding beside FFriendlyDate, so the record is no larger for it.
    [[maybe_unused]] TLanguage FLanguage = TLanguage::hdNative;
    // What a fill needs to know of a kept record, in padding as well: whether its names are still
    // those of the row FDetails belongs to, and whether it is an observed one (FObservedFor). One
    // byte, written with its neighbours when a record is made again.
    static constexpr std::uint8_t kNamesOfRow = 1, kObserved = 2;
    std::uint8_t FState = 0;
    // ObservedFor's day number, in the padding that is left: the record stays 128 bytes.
    std::int32_t FObservedFor = 0;
};

// An ordered list of holidays in insertion order, never sorted. It either owns its records
// (releasing them on Clear and destruction) or refers to records another list owns, fixed at
// creation. Not copyable: its views and enumerators refer to it.
class THolidayList
{
public:
    class TEnumerator;
    class TEnglishNameEnumerator;
    class TNativeNameEnumerator;
    class TEnglishNameCollection;
    class TNativeNameCollection;

    explicit THolidayList(bool AOwnsObjects = true);
    virtual ~THolidayList();
    THolidayList(const THolidayList&) = delete;
    THolidayList& operator=(const THolidayList&) = delete;

    bool OwnsObjects() const { return FOwnsObjects; }
    int Count() const { return static_cast<int>(FOwnsObjects ? FLive : FReferenced.size()); }

    // Each Add appends at the end and returns the new record's position (Count before the call).
    // An owning list takes records by unique_ptr, a referencing one by reference. The other form,
    // or a null record, is a programming error in the caller rather than a calendar failure: it
    // throws std::logic_error (std::invalid_argument for null), not a holidaycal::Exception,
    // since the record would have no owner or two.
    int Add(std::unique_ptr<THoliDay> Value);
    int Add(THoliDay& Value);
    // A new record made as THoliDay(Native, English, aDate); owning lists only.
    int Add(std::string Native, std::string English, TDateTime aDate);
    // As that Add, the record built in place from the names' text, which is not kept; the second
    // form with the region of a regional record.
    int Emplace(std::string_view Native, std::string_view English, TDateTime aDate);
    int Emplace(std::string_view Native, std::string_view English, TDateTime aDate,
        std::string_view Region);
    // The same for a record of another kind; `Details` is constant data that outlives the list
    // (the calendar's tables), or null.
    int Emplace(std::string_view Native, std::string_view English, TDateTime aDate,
        std::string_view Region, THolidayKind Kind, const THolidayDetails* Details);

    // Throws EArgumentOutOfRangeException for a position outside 0..Count-1.
    THoliDay& operator[](int index);
    const THoliDay& operator[](int index) const;

    // Removes every record. An owning list releases them; the plain THoliDay records among them
    // leave the list at once but keep their storage for the records this list makes next (a
    // calendar refilled year after year allocates nothing), and are freed with the list. The
    // records an owning list makes itself (Emplace, Add by names) share a few blocks of storage
    // rather than an allocation each; every record keeps its address until it is removed. A list
    // that goes leaves that storage, up to 1024 records' worth, to the next list made on its
    // thread (a new calendar per command allocates hardly anything); the thread's end frees it.
    void Clear();

    // A new walk over the records; Current throws EArgumentOutOfRangeException off a record.
    std::unique_ptr<TEnumerator> GetEnumerator();

    // The list's name views, made on first read and the same object afterwards. They read the
    // names straight from the records, so records added later show in them.
    const TNativeNameCollection& NativeNames() const;
    const TEnglishNameCollection& EnglishNames() const;

    // Range-for over the records, reading Count at every step like MoveNext; a forward range, so
    // that the standard algorithms take a list (std::ranges::max_element(calendar, ...)).
    template <typename List, typename Record> class BasicIterator
    {
    public:
        using iterator_concept = std::forward_iterator_tag;
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::remove_const_t<Record>;
        using difference_type = std::ptrdiff_t;
        using reference = Record&;
        using pointer = Record*;

        BasicIterator() = default;
        explicit BasicIterator(List& list)
            : FList(&list)
        { }
        Record& operator*() const { return (*FList)[FIndex]; }
        BasicIterator& operator++()
        {
            ++FIndex;
            return *this;
        }
        BasicIterator operator++(int)
        {
            BasicIterator before = *this;
            ++FIndex;
            return before;
        }
        Record* operator->() const { return &**this; }
        friend bool operator==(const BasicIterator& it, std::default_sentinel_t)
        {
            return it.FIndex >= it.FList->Count();
        }
        // Two walks of one list at the same position.
        friend bool operator==(const BasicIterator& a, const BasicIterator& b)
        {
            return a.FList == b.FList && a.FIndex == b.FIndex;
        }

    private:
        List* FList = nullptr;
        int FIndex = 0;
    };
    using Iterator = BasicIterator<THolidayList, THoliDay>;
    using ConstIterator = BasicIterator<const THolidayList, const THoliDay>;

    Iterator begin() { return Iterator(*this); }
    ConstIterator begin() const { return ConstIterator(*this); }
    std::default_sentinel_t end() const { return {}; }

private:
    // The storage machinery, defined where the library alone sees it: a record's release, the
    // blocks records are made in, and the fill's door for the records of table rows.
    struct TRelease;
    struct TBlock;
    using TOwnedRecord = std::unique_ptr<THoliDay, TRelease>;
    THoliDay* MakeInBlock(std::string_view Native, std::string_view English, TDateTime aDate,
        std::string_view Region, THolidayKind Kind, const THolidayDetails* Details);
    int EmplaceRecord(std::string_view Native, std::string_view English, TDateTime aDate,
        std::string_view Region, THolidayKind Kind = THolidayKind::Public,
        const THolidayDetails* Details = nullptr);
    int EmplaceOfRow(std::string_view Native, std::string_view English, TDateTime aDate,
        std::string_view Region, THolidayKind Kind, const THolidayDetails& Details);
    int EmplaceNewOfRow(std::string_view Native, std::string_view English, TDateTime aDate,
        std::string_view Region, THolidayKind Kind, const THolidayDetails& Details);
    friend struct rules::TRowRecords;
    // A new list's first record takes the storage a list left on this thread when it went (the
    // window makes a new calendar per command); a list going leaves its own there.
    struct TLeftStorage;
    void TakeLeftStorage() noexcept;
    void LeaveStorage() noexcept;

    bool FOwnsObjects;
    std::vector<TBlock> FBlocks; // declared first: the records below may live in them
    // An owning list's records: the first FLive are the list, the rest cleared plain records
    // kept for reuse.
    std::vector<TOwnedRecord> FOwned;
    std::size_t FLive = 0;
    std::size_t FOutside = 0; // records in FOwned given by Add rather than made in a block
    std::vector<THoliDay*> FReferenced; // a referencing list's records
    mutable std::unique_ptr<TEnglishNameCollection> FEnglishNames;
    mutable std::unique_ptr<TNativeNameCollection> FNativeNames;
};

// Steps over the positions 0..Count-1, reading Count anew at each step; once past the end it
// stays there.
class THolidayList::TEnumerator
{
public:
    explicit TEnumerator(THolidayList& aList)
        : FList(&aList)
    { }
    bool MoveNext();
    THoliDay& Current() const { return (*FList)[FIndex]; }

private:
    THolidayList* FList;
    std::int32_t FIndex = -1;
};

class THolidayList::TEnglishNameEnumerator : public holidaycal::TEnumerator<std::string>
{
public:
    explicit TEnglishNameEnumerator(const THolidayList& aList)
        : FList(&aList)
    { }
    bool MoveNext();
    // The name at the current position; throws EArgumentOutOfRangeException off a record.
    virtual const std::string& Current() const;

protected:
    const std::string& ReadCurrent() override { return Current(); }
    bool StepNext() override { return MoveNext(); }

    const THolidayList* FList;
    std::int32_t FIndex = -1;
};

class THolidayList::TNativeNameEnumerator : public THolidayList::TEnglishNameEnumerator
{
public:
    using TEnglishNameEnumerator::TEnglishNameEnumerator;
    const std::string& Current() const override;
};

class THolidayList::TEnglishNameCollection : public TEnumerable<std::string>
{
public:
    explicit TEnglishNameCollection(const THolidayList& ADictionary)
        : FList(&ADictionary)
    { }
    TEnglishNameCollection(const TEnglishNameCollection&) = delete;
    TEnglishNameCollection& operator=(const TEnglishNameCollection&) = delete;

    int Count() const { return FList->Count(); }
    std::unique_ptr<TEnglishNameEnumerator> GetEnumerator() const
    {
        return std::make_unique<TEnglishNameEnumerator>(*FList);
    }
    // Sized once from Count, filled through this view's own kind of enumerator.
    std::vector<std::string> ToArray() const override;

protected:
    std::unique_ptr<holidaycal::TEnumerator<std::string>> NewEnumerator() const override
    {
        return GetEnumerator();
    }

    const THolidayList* FList;
};

class THolidayList::TNativeNameCollection : public THolidayList::TEnglishNameCollection
{
public:
    using TEnglishNameCollection::TEnglishNameCollection;
    std::unique_ptr<TNativeNameEnumerator> GetEnumerator() const
    {
        return std::make_unique<TNativeNameEnumerator>(*FList);
    }

protected:
    std::unique_ptr<holidaycal::TEnumerator<std::string>> NewEnumerator() const override
    {
        return GetEnumerator();
    }
};

} // namespace holidaycal
