#include <holidaycal/StdDato.h>

#include "DayNumbers.h"
#include "rules/RuleSets.h"

#include <atomic>
#include <cmath>
#include <functional>
#include <memory>

namespace holidaycal {
namespace {

// The full year, never its low 16 bits, so that 2012 + 65536 is no alias of 2012.
std::uint16_t CheckedYear(std::int32_t year)
{
    if (year < kFirstYear || year > kLastYear)
        throw EConvertError(kBadEncode);
    return static_cast<std::uint16_t>(year);
}

// What a Sunday entry carries: its key, the same in every country and year.
constexpr THolidayDetails kSundayDetails = {.Key = "sunday"};

} // namespace

// The list must own its records, because Emplace throws on one that only refers to them.
TStdDato::TStdDato()
    : THolidayList(true)
{ }

TStdDato::TStdDato(const TCalendarSettings& settings, std::int32_t year)
    : THolidayList(true)
{
    SetSettings(settings);
    SetYear(year);
}

void TStdDato::SetSettings(const TCalendarSettings& value)
{
    SetCountry(value.Country);
    SetRules(value.Rules);
    if (value.Region != FRegion)
        SetRegion(value.Region);
    SetKinds(value.Kinds);
    SetMarkSunday(value.MarkSunday);
}

TStdDato::~TStdDato() = default;

std::int32_t TStdDato::Year() const
{
    // The clock is read once, on first need; after that the year stays put, even past New Year,
    // until SetYear changes it.
    if (!FYearKnown) {
        FYear = SplitDate(LocalNow()).Year;
        FYearKnown = true;
    }
    return FYear;
}

void TStdDato::SetYear(std::int32_t value)
{
    FYear = value;
    FYearKnown = true;
    // Passing 0 makes the fill read the stored year at full width, so its range check sees the
    // value before any narrowing to 16 bits.
    MakeHoliDays(0);
}

TDateTime TStdDato::GetEasterDay(std::int32_t year) const
{
    return EasterSunday(CheckedYear(year != 0 ? year : Year()));
}

namespace {

// The region a calendar of the country and edition finds for the text; throws as CheckSettings.
const TRegion* ResolveRegion(TCountryLocale country, TRules rules, const std::string& text)
{
    if (text.empty())
        return nullptr;
    if (rules != TRules::Law)
        throw EConvertError("Region \"" + text + "\" " + std::string(kRegionNeedsLaw));
    const TRegion* region = FindRegion(country, text);
    if (region == nullptr) {
        throw EConvertError(std::string(kUnknownRegion) + " \"" + text + "\" for "
            + std::string(CountryNames[country])
            + (Regions(country).empty() ? ", which has no regions" : ""));
    }
    return region;
}

// A country that exists in the law edition only has no fixed table to fall back on.
void CheckCountry(const rules::TCountryRules* country, TCountryLocale locale, TRules rules)
{
    if (rules != TRules::Law && country != nullptr && country->Fixed.empty()) [[unlikely]]
        throw EConvertError("Country \"" + std::string(CountryNames[locale]) + "\" "
            + std::string(kCountryNeedsLaw));
}

void CheckKinds(TRules rules, TKinds kinds)
{
    if (!kinds.PublicOnly() && rules != TRules::Law)
        throw EConvertError(std::string(kKindsNeedLaw));
}

} // namespace

const TRegion* CheckSettings(const TCalendarSettings& settings)
{
    CheckCountry(rules::CountryRulesOf(settings.Country), settings.Country, settings.Rules);
    const TRegion* region = ResolveRegion(settings.Country, settings.Rules, settings.Region);
    CheckKinds(settings.Rules, settings.Kinds);
    return region;
}

const TRegion* TStdDato::ResolvedRegion()
{
    // Remembered only under the law edition, so that the fixed tables still refuse a region.
    if (FResolved == nullptr || FRules != TRules::Law)
        FResolved = ResolveRegion(FCountry, FRules, FRegion);
    return FResolved;
}

namespace {

// Constant-initialized: a calendar filled during another file's start-up finds it made.
constinit const rules::TKindSelection kPublicOnly;

} // namespace

void TStdDato::MakeHoliDays(std::int32_t year)
{
    const std::int32_t wanted = year != 0 ? year : Year();
    Clear();
    // A value outside the enumeration leaves the word as it was, and lists nothing.
    const rules::TCountryRules* country = rules::CountryRulesOf(FCountry);
    if (country != nullptr)
        FSundayStr = country->Identity.SundayWord;
    const std::uint16_t resolved = CheckedYear(wanted);
    CheckCountry(country, FCountry, FRules);
    const TRegion* region = FRegion.empty() ? nullptr : ResolvedRegion();
    CheckKinds(FRules, FKinds);
    if (FMarkSunday) {
        const std::int32_t first = days::DayNumber(resolved, 1, 1);
        const std::int32_t last = days::DayNumber(resolved, 12, 31);
        for (std::int32_t sunday =
                 first + days::DaysForward(days::IsoWeekday(first), rules::kSunday);
             sunday <= last; sunday += 7)
            Emplace(FSundayStr, "Sunday", static_cast<TDateTime>(sunday), {}, THolidayKind::Public,
                &kSundayDetails);
    }
    if (!FMarkHolidays)
        return;
    const std::span<const rules::THolidayRule> table = country == nullptr
        ? std::span<const rules::THolidayRule> {}
        : FRules == TRules::Law ? country->Law
                                : country->Fixed;
    if (FRules == TRules::Fixed) {
        rules::AppendHolidays(table, resolved, *this);
        return;
    }
    // An area lists its region's holidays, and its own days among the other kinds.
    const TRegion* parent =
        region == nullptr || region->Parent.empty() ? region : FindRegion(FCountry, region->Parent);
    // Public holidays alone, outside an area, read no rows of the other kinds.
    const rules::TKindSelection* kinds = &kPublicOnly;
    if (!FKinds.PublicOnly() || parent != region) {
        // The selection of the fill before, most often, without a call.
        kinds = FKindSelection != nullptr && FSelectedFor.Country == country
                && FSelectedFor.Region == region && FSelectedFor.Kinds == FKinds
            ? FKindSelection
            : &KindSelection(country, region, parent);
    }
    rules::AppendLawHolidays(table, resolved, *this,
        parent == nullptr ? rules::TRegionRows {}
                          : rules::RegionTableOf(FCountry)->RowsFor(*parent),
        *kinds, &FKindSpan);
}

namespace {

// The kind selections of every country, region and set of kinds, each made by the first calendar
// that asks for it and then read by all: placing and sorting the rows costs several fills. A
// country's slots (one per set of kinds, for the whole country and each region and area) are
// made on its first use. Both are published with a compare-and-swap, so that threads share them
// without a lock: a thread that loses the race frees what it made and takes the winner's. Nothing
// is freed before the process ends, and a selection is never written once published.
class TSharedSelections
{
public:
    using TSlot = std::atomic<const rules::TKindSelection*>;
    static constexpr std::size_t kKindSets = std::size_t {1} << kKindCount;

    // The slot of the country, region (null for none) and kinds; null for a country outside the
    // list, or a region not of its tables.
    static TSlot* SlotOf(TCountryLocale country, const TRegion* region, TKinds kinds)
    {
        const auto c = static_cast<std::size_t>(country);
        const rules::TCountryRules* rules = rules::CountryRulesOf(country);
        if (c >= static_cast<std::size_t>(kCountryCount) || rules == nullptr)
            return nullptr;
        const std::span<const TRegion> regions = rules->Regions.Regions;
        const std::span<const TRegion> areas = rules->Regions.Areas;
        std::size_t place = 0; // the whole country
        if (region != nullptr) {
            const auto within = [&](std::span<const TRegion> of) {
                return !of.empty() && !std::less<> {}(region, of.data())
                    && std::less<> {}(region, of.data() + of.size());
            };
            if (within(regions))
                place = 1 + static_cast<std::size_t>(region - regions.data());
            else if (within(areas))
                place = 1 + regions.size() + static_cast<std::size_t>(region - areas.data());
            else
                return nullptr;
        }
        std::size_t set = 0;
        for (int k = 0; k < kKindCount; ++k) {
            if (kinds.Contains(static_cast<THolidayKind>(k)))
                set |= std::size_t {1} << k;
        }
        TSlot* slots = Countries()[c].load(std::memory_order_acquire);
        if (slots == nullptr) {
            const std::size_t count = (1 + regions.size() + areas.size()) * kKindSets;
            auto made = std::make_unique<TSlot[]>(count); // value-initialized: all null
            if (Countries()[c].compare_exchange_strong(
                    slots, made.get(), std::memory_order_acq_rel, std::memory_order_acquire))
                slots = made.release();
        }
        return &slots[place * kKindSets + set];
    }

    // The slot's selection, made from `rows` when there is none yet.
    static const rules::TKindSelection& In(TSlot& slot, const rules::TKindRows& rows)
    {
        const rules::TKindSelection* selection = slot.load(std::memory_order_acquire);
        if (selection != nullptr)
            return *selection;
        auto made = std::make_unique<const rules::TKindSelection>(rows);
        if (slot.compare_exchange_strong(
                selection, made.get(), std::memory_order_acq_rel, std::memory_order_acquire))
            selection = made.release();
        return *selection;
    }

private:
    static std::array<std::atomic<TSlot*>, kCountryCount>& Countries()
    {
        // Zero-initialized before any code runs: a calendar made during start-up finds it.
        static constinit std::array<std::atomic<TSlot*>, kCountryCount> countries {};
        return countries;
    }
};

} // namespace

const rules::TKindSelection& TStdDato::KindSelection(
    const rules::TCountryRules* country, const TRegion* region, const TRegion* parent)
{
    if (FKindSelection != nullptr && FSelectedFor.Country == country
        && FSelectedFor.Region == region && FSelectedFor.Kinds == FKinds)
        return *FKindSelection;
    TSharedSelections::TSlot* slot = TSharedSelections::SlotOf(FCountry, region, FKinds);
    if (slot != nullptr) {
        if (const rules::TKindSelection* shared = slot->load(std::memory_order_acquire)) {
            FKindSelection = shared;
            FSelectedFor = {country, region, FKinds};
            return *shared;
        }
    }
    const auto shortCode = [](std::string_view code) { return code.substr(code.find('-') + 1); };
    rules::TKindRows kinds {
        FKinds, country != nullptr ? country->Kinds : std::span<const rules::TKindRule> {}};
    if (parent != nullptr) {
        kinds.Region = shortCode(parent->Code);
        kinds.RegionCode = parent->Code;
    }
    if (parent != region) {
        kinds.Area = shortCode(region->Code);
        kinds.AreaCode = region->Code;
    }
    if (slot != nullptr) {
        FKindSelection = &TSharedSelections::In(*slot, kinds);
    } else {
        FOwnSelection = std::make_unique<const rules::TKindSelection>(kinds);
        FKindSelection = FOwnSelection.get();
    }
    FSelectedFor = {country, region, FKinds};
    return *FKindSelection;
}

std::unique_ptr<THolidayList> TStdDato::GetHoliDaysInMonth(std::int32_t Month, std::int32_t Year)
{
    // The result refers to this calendar's records without owning them. It must not outlive the
    // calendar or be used after the next fill, which reuses the same records for other days.
    auto result = std::make_unique<THolidayList>(false);
    const std::int32_t year = Year != 0 ? Year : this->Year();
    for (THoliDay& record : *this) {
        const TSplitDate date = SplitDate(record.Date());
        if (date.Month == Month && date.Year == year)
            result->Add(record);
    }
    return result;
}

std::string TStdDato::GetHoliDayName(TDateTime aDate) const
{
    // Drops the time of day, so 45000.75 looks up 45000. Fills store whole day numbers, which
    // makes the exact comparison below sound.
    const double day = std::trunc(aDate);
    for (const THoliDay& record : *this) {
        // The first match wins. Sundays are filled in first, so a marked Sunday answers ahead of a
        // holiday on the same date.
        if (record.Date() == day)
            return ChooseText(
                FLanguage == TLanguage::hdNative, record.NativeName(), record.EnglishName());
    }
    return {};
}

} // namespace holidaycal
