#include <holidaycal/Holidays.h>

#include <holidaycal/FormatSettings.h>

#include "HolidayStorage.h"

#include <algorithm>
#include <memory>
#include <new>
#include <stdexcept>
#include <typeinfo>

namespace holidaycal {
namespace {

// A year's records in one allocation, every Sunday marked: up to 53 Sundays and the holidays.
constexpr std::size_t kFirstCapacity = 72;
// The most records a list going leaves for the next; a larger list's storage is freed.
constexpr std::size_t kMostLeftRecords = 1024;

// Whether this thread's left storage has been made, and whether it is gone (at thread end): a
// list going later, a static one at exit, frees its own. Trivially destructible, so still
// readable then.
thread_local bool tLeftStorageMade = false;
thread_local bool tLeftStorageGone = false;

bool StepWithin(std::int32_t& index, int count)
{
    if (index >= count)
        return false;
    ++index;
    return index < count;
}

// A record fills two cache lines' worth of an allocation size class; its new fields go into
// padding.
static_assert(sizeof(void*) != 8 || sizeof(THoliDay) <= 128);

} // namespace

THoliDay::THoliDay(std::string Native, std::string English, TDateTime aDate)
    : FNativeName(std::move(Native))
    , FEnglishName(English.empty() ? FNativeName : std::move(English))
    , FDate(aDate)
{ }

THoliDay::THoliDay(
    std::in_place_t, std::string_view Native, std::string_view English, TDateTime aDate)
    : FNativeName(Native)
    , FEnglishName(English.empty() ? Native : English)
    , FDate(aDate)
{ }

std::string THoliDay::DateAsStr() const
{
    const TFormatSettings& settings = FormatSettings();
    return FormatDate(
        FDate, FFriendlyDate ? settings.LongDateFormat : settings.ShortDateFormat, settings.Locale);
}

inline void THoliDay::Renew(std::string_view Native, std::string_view English, TDateTime aDate,
    std::string_view Region, THolidayKind Kind, const THolidayDetails* Details)
{
    FNativeName.assign(Native);
    FEnglishName.assign(English.empty() ? Native : English);
    if (!Region.empty() || !FRegion.empty()) // most records have none, and had none
        FRegion.assign(Region);
    FDate = aDate;
    FDetails = Details;
    FFriendlyDate = true;
    FKind = Kind;
    FLanguage = TLanguage::hdNative;
    FState = 0;
}

THolidayList::THolidayList(bool AOwnsObjects)
    : FOwnsObjects(AOwnsObjects)
{ }

// The storage of the last list that went on this thread, records included: a new list's first
// records are made again in place, their names' buffers reused.
struct THolidayList::TLeftStorage
{
    std::vector<TBlock> Blocks;
    std::vector<TOwnedRecord> Owned;

    // This thread's, made on first use when `make` (a list taking storage, never one going,
    // which may be at exit); null once gone.
    static TLeftStorage* OfThisThread(bool make) noexcept
    {
        struct THolder
        {
            TLeftStorage Storage;
            ~THolder() { tLeftStorageGone = true; }
        };
        if (tLeftStorageGone || (!tLeftStorageMade && !make))
            return nullptr;
        thread_local THolder holder;
        tLeftStorageMade = true;
        return &holder.Storage;
    }
};

THolidayList::~THolidayList()
{
    LeaveStorage();
}

void THolidayList::LeaveStorage() noexcept
{
    if (!FOwnsObjects || FBlocks.empty())
        return;
    std::size_t capacity = 0;
    for (const TBlock& block : FBlocks)
        capacity += block.Capacity;
    TLeftStorage* left = capacity <= kMostLeftRecords ? TLeftStorage::OfThisThread(false) : nullptr;
    if (left == nullptr)
        return;
    // Records given by Add go with this list; the blocks' own records stay, every one of them in
    // FOwned, as the next list expects.
    if (FOutside > 0)
        std::erase_if(
            FOwned, [](const TOwnedRecord& record) { return !record.get_deleter().InBlock; });
    left->Owned = std::move(FOwned);
    left->Blocks = std::move(FBlocks);
}

void THolidayList::TakeLeftStorage() noexcept
{
    TLeftStorage* left = TLeftStorage::OfThisThread(true);
    if (left == nullptr || left->Blocks.empty())
        return;
    FBlocks = std::move(left->Blocks);
    FOwned = std::move(left->Owned);
    left->Blocks.clear();
    left->Owned.clear();
}

THolidayList::TBlock::TBlock(std::size_t capacity)
    : Records(static_cast<THoliDay*>(::operator new(capacity * sizeof(THoliDay))))
    , Capacity(capacity)
{ }

THolidayList::TBlock::~TBlock()
{
    if (Records)
        std::destroy_n(Records.get(), Made);
}

void THolidayList::TBlock::TFree::operator()(THoliDay* records) const
{
    ::operator delete(records);
}

THoliDay* THolidayList::MakeInBlock(std::string_view Native, std::string_view English,
    TDateTime aDate, std::string_view Region, THolidayKind Kind, const THolidayDetails* Details)
{
    if (FBlocks.empty() || FBlocks.back().Made == FBlocks.back().Capacity) {
        // Each block as large as all before it: few blocks, and little storage left unused.
        std::size_t made = 0;
        for (const TBlock& block : FBlocks)
            made += block.Capacity;
        FBlocks.emplace_back(std::max(kFirstCapacity, made));
    }
    TBlock& block = FBlocks.back();
    THoliDay* record = ::new (static_cast<void*>(block.Records.get() + block.Made))
        THoliDay(std::in_place, Native, English, aDate);
    record->FRegion.assign(Region);
    record->FKind = Kind;
    record->FDetails = Details;
    ++block.Made;
    return record;
}

int THolidayList::Add(std::unique_ptr<THoliDay> Value)
{
    if (!FOwnsObjects)
        throw std::logic_error("a referencing holiday list cannot own a record");
    if (!Value)
        throw std::invalid_argument("a holiday list holds no null records");
    const int position = Count();
    FOwned.emplace_back(); // room first: the record stays the caller's if this throws
    // The first kept record moves to the end, and the new one takes its place.
    if (FLive + 1 < FOwned.size())
        std::swap(FOwned[FLive], FOwned.back());
    FOwned[FLive] = TOwnedRecord(Value.release(), TRelease {false});
    ++FLive;
    ++FOutside;
    return position;
}

int THolidayList::Add(THoliDay& Value)
{
    if (FOwnsObjects)
        throw std::logic_error("an owning holiday list takes records by unique_ptr");
    const int position = Count();
    FReferenced.push_back(&Value);
    return position;
}

int THolidayList::Add(std::string Native, std::string English, TDateTime aDate)
{
    return Emplace(Native, English, aDate);
}

inline int THolidayList::EmplaceRecord(std::string_view Native, std::string_view English,
    TDateTime aDate, std::string_view Region, THolidayKind Kind, const THolidayDetails* Details)
{
    if (!FOwnsObjects)
        throw std::logic_error("a referencing holiday list cannot own a record");
    if (FOwned.empty() && FBlocks.empty())
        TakeLeftStorage();
    if (FLive < FOwned.size()) {
        FOwned[FLive]->Renew(Native, English, aDate, Region, Kind, Details);
        return static_cast<int>(FLive++);
    }
    // Room first, so that a record once made has its owner.
    if (FOwned.size() == FOwned.capacity())
        FOwned.reserve(std::max(kFirstCapacity, 2 * FOwned.capacity()));
    FOwned.emplace_back(
        MakeInBlock(Native, English, aDate, Region, Kind, Details), TRelease {true});
    return static_cast<int>(FLive++);
}

int THolidayList::EmplaceNewOfRow(std::string_view Native, std::string_view English,
    TDateTime aDate, std::string_view Region, THolidayKind Kind, const THolidayDetails& Details)
{
    const int made = EmplaceRecord(Native, English, aDate, Region, Kind, &Details);
    FOwned[static_cast<std::size_t>(made)]->FState = THoliDay::kNamesOfRow;
    return made;
}

int THolidayList::Emplace(std::string_view Native, std::string_view English, TDateTime aDate)
{
    return EmplaceRecord(Native, English, aDate, {});
}

int THolidayList::Emplace(
    std::string_view Native, std::string_view English, TDateTime aDate, std::string_view Region)
{
    return EmplaceRecord(Native, English, aDate, Region);
}

int THolidayList::Emplace(std::string_view Native, std::string_view English, TDateTime aDate,
    std::string_view Region, THolidayKind Kind, const THolidayDetails* Details)
{
    return EmplaceRecord(Native, English, aDate, Region, Kind, Details);
}

THoliDay& THolidayList::operator[](int index)
{
    if (index < 0 || index >= Count())
        throw EArgumentOutOfRangeException();
    const auto at = static_cast<std::size_t>(index);
    return FOwnsObjects ? *FOwned[at] : *FReferenced[at];
}

const THoliDay& THolidayList::operator[](int index) const
{
    return const_cast<THolidayList&>(*this)[index];
}

void THolidayList::Clear()
{
    // Records of a derived class are released now: their destructors may matter. Every other
    // record stays where it is, kept for the records made next.
    if (FOutside > 0) {
        for (std::size_t i = 0; i < FLive; ++i) {
            const THoliDay& held = *FOwned[i];
            if (typeid(held) != typeid(THoliDay)) {
                FOwned[i].reset();
                --FOutside;
            }
        }
        std::erase_if(FOwned, [](const TOwnedRecord& record) { return !record; });
    }
    FLive = 0;
    FReferenced.clear();
}

std::unique_ptr<THolidayList::TEnumerator> THolidayList::GetEnumerator()
{
    return std::make_unique<TEnumerator>(*this);
}

const THolidayList::TNativeNameCollection& THolidayList::NativeNames() const
{
    if (!FNativeNames)
        FNativeNames = std::make_unique<TNativeNameCollection>(*this);
    return *FNativeNames;
}

const THolidayList::TEnglishNameCollection& THolidayList::EnglishNames() const
{
    if (!FEnglishNames)
        FEnglishNames = std::make_unique<TEnglishNameCollection>(*this);
    return *FEnglishNames;
}

bool THolidayList::TEnumerator::MoveNext()
{
    return StepWithin(FIndex, FList->Count());
}

bool THolidayList::TEnglishNameEnumerator::MoveNext()
{
    return StepWithin(FIndex, FList->Count());
}

const std::string& THolidayList::TEnglishNameEnumerator::Current() const
{
    return (*FList)[FIndex].EnglishName();
}

const std::string& THolidayList::TNativeNameEnumerator::Current() const
{
    return (*FList)[FIndex].NativeName();
}

std::vector<std::string> THolidayList::TEnglishNameCollection::ToArray() const
{
    std::vector<std::string> result(static_cast<std::size_t>(Count()));
    const auto enumerator = NewEnumerator();
    for (std::string& slot : result) {
        if (!enumerator->MoveNext())
            break;
        slot = enumerator->Current();
    }
    return result;
}

} // namespace holidaycal
