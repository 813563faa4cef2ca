#include <holidaycal/Holidays.h>

#include <holidaycal/FormatSettings.h>

#include <algorithm>
#include <memory>
#include <new>
#include <stdexcept>
#include <typeinfo>

namespace holidaycal {
namespace {

// A year's records in one allocation, every Sunday marked: up to 53 Sundays and the holidays.
constexpr std::size_t kFirstCapacity = 72;

bool StepWithin(std::int32_t& index, int count)
{
    if (index >= count)
        return false;
    ++index;
    return index < count;
}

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

void THoliDay::Renew(
    std::string_view Native, std::string_view English, TDateTime aDate, std::string_view Region)
{
    FNativeName.assign(Native);
    FEnglishName.assign(English.empty() ? Native : English);
    FRegion.assign(Region);
    FDate = aDate;
    FFriendlyDate = true;
    FLanguage = TLanguage::hdNative;
}

THolidayList::THolidayList(bool AOwnsObjects)
    : FOwnsObjects(AOwnsObjects)
{ }

THolidayList::~THolidayList() = default;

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

THoliDay* THolidayList::MakeInBlock(
    std::string_view Native, std::string_view English, TDateTime aDate, std::string_view Region)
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
    FOwned.emplace_back(Value.get());
    Value.release();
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

int THolidayList::Emplace(
    std::string_view Native, std::string_view English, TDateTime aDate, std::string_view Region)
{
    if (!FOwnsObjects)
        throw std::logic_error("a referencing holiday list cannot own a record");
    // Room first, so that a record once made has its owner.
    if (FOwned.size() == FOwned.capacity())
        FOwned.reserve(std::max(kFirstCapacity, 2 * FOwned.capacity()));
    if (FSpare.empty()) {
        FOwned.emplace_back(MakeInBlock(Native, English, aDate, Region), TRelease {true});
    } else {
        FOwned.push_back(std::move(FSpare.back()));
        FSpare.pop_back();
        FOwned.back()->Renew(Native, English, aDate, Region);
    }
    return Count() - 1;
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
    // Records of a derived class are released now: their destructors may matter.
    for (TOwnedRecord& record : FOwned) {
        const THoliDay& held = *record;
        if (typeid(held) == typeid(THoliDay))
            FSpare.push_back(std::move(record));
    }
    FOwned.clear();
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
