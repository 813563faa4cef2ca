#include <holidaycal/StdDato.h>

#include "DayNumbers.h"
#include "rules/RuleSets.h"

#include <cmath>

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
    const rules::TKindSelection& kinds = FKinds.PublicOnly() && parent == region
        ? kPublicOnly
        : KindSelection(country, region, parent);
    rules::AppendLawHolidays(table, resolved, *this,
        parent == nullptr ? rules::TRegionRows {}
                          : rules::RegionTableOf(FCountry)->RowsFor(*parent),
        kinds);
}

const rules::TKindSelection& TStdDato::KindSelection(
    const rules::TCountryRules* country, const TRegion* region, const TRegion* parent)
{
    if (FKindSelection != nullptr && FSelectedFor.Country == country
        && FSelectedFor.Region == region && FSelectedFor.Kinds == FKinds)
        return *FKindSelection;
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
    FKindSelection = std::make_unique<const rules::TKindSelection>(kinds);
    FSelectedFor = {country, region, FKinds};
    return *FKindSelection;
}

std::unique_ptr<THolidayList> TStdDato::GetHoliDaysInMonth(std::int32_t Month, std::int32_t Year)
{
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
    const double day = std::trunc(aDate);
    for (const THoliDay& record : *this) {
        if (record.Date() == day)
            return ChooseText(
                FLanguage == TLanguage::hdNative, record.NativeName(), record.EnglishName());
    }
    return {};
}

} // namespace holidaycal
