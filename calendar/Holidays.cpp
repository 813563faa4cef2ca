#include <holidaycal/Holidays.h>

#include <stdexcept>

namespace holidaycal {
namespace {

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
    , FDate(aDate)
    , FEnglishName(English.empty() ? FNativeName : std::move(English))
{ }

THolidayList::THolidayList(bool AOwnsObjects)
    : FOwnsObjects(AOwnsObjects)
{ }

THolidayList::~THolidayList() = default;

int THolidayList::Add(std::unique_ptr<THoliDay> Value)
{
    if (!FOwnsObjects)
        throw std::logic_error("a referencing holiday list cannot own a record");
    if (!Value)
        throw std::invalid_argument("a holiday list holds no null records");
    const int position = Count();
    THoliDay* record = Value.get();
    FItems.push_back({record, std::move(Value)});
    return position;
}

int THolidayList::Add(THoliDay& Value)
{
    if (FOwnsObjects)
        throw std::logic_error("an owning holiday list takes records by unique_ptr");
    const int position = Count();
    FItems.push_back({&Value, nullptr});
    return position;
}

int THolidayList::Add(std::string Native, std::string English, TDateTime aDate)
{
    return Add(std::make_unique<THoliDay>(std::move(Native), std::move(English), aDate));
}

THoliDay& THolidayList::operator[](int index)
{
    if (index < 0 || index >= Count())
        throw EArgumentOutOfRangeException();
    return *FItems[static_cast<std::size_t>(index)].Record;
}

const THoliDay& THolidayList::operator[](int index) const
{
    return const_cast<THolidayList&>(*this)[index];
}

void THolidayList::Clear()
{
    FItems.clear();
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
