#pragma once

#include <holidaycal/CalendarSettings.h>
#include <holidaycal/Countries.h>
#include <holidaycal/DateOps.h>
#include <holidaycal/Holidays.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace holidaycal {
namespace rules {
struct TCountryRules;
class TKindSelection;
} // namespace rules

// Threads: a calendar belongs to one thread at a time; even a const one is not safe to share, as
// Year() and the name views fill caches on first read. Separate calendars may run on separate
// threads.

// A holiday list that fills itself with one country's holidays of one year. It owns its records.
// Usual use: TStdDato(settings, year), then read; a calendar refilled year after year takes
// SetYear. The setters one by one store their value for the next fill.
class TStdDato : public THolidayList
{
public:
    // Empty; Denmark, the current local year (stored without generating), both switches on,
    // native names. The local year is looked up when it is first read (Year, or a 0 year
    // argument), not here: reading the time zone costs more than filling a calendar.
    TStdDato();
    // Filled once with the settings' list of `year`, as SetSettings and SetYear would; throws
    // what SetYear throws, the year checked first.
    TStdDato(const TCalendarSettings& settings, std::int32_t year);
    ~TStdDato() override;

    // Country, Rules, Region, Kinds and MarkSunday as one value. Stores them only; the next
    // MakeHoliDays (or Year write) applies them.
    TCalendarSettings Settings() const { return {FCountry, FRules, FRegion, FKinds, FMarkSunday}; }
    void SetSettings(const TCalendarSettings& value);

    TCountryLocale Country() const { return FCountry; }
    void SetCountry(TCountryLocale value)
    {
        FCountry = value;
        FResolved = nullptr;
    }
    std::int32_t Year() const;
    // Stores the year, then rebuilds the list with the settings of this moment (MakeHoliDays(0)).
    // A year outside 1..9999 throws EConvertError(kBadEncode) and leaves the list empty; the
    // year is stored all the same.
    void SetYear(std::int32_t value);
    bool MarkSunday() const { return FMarkSunday; }
    void SetMarkSunday(bool value) { FMarkSunday = value; }
    bool MarkHolidays() const { return FMarkHolidays; }
    void SetMarkHolidays(bool value) { FMarkHolidays = value; }
    TLanguage Language() const { return FLanguage; }
    void SetLanguage(TLanguage value) { FLanguage = value; }
    // Stores the edition only; the next MakeHoliDays (or Year write) applies it.
    TRules Rules() const { return FRules; }
    void SetRules(TRules value) { FRules = value; }
    // The region whose own holidays the law edition adds, as written: empty (the default) for the
    // whole country, else a code as FindRegion takes it ("DE-BY", "by", "FR-67"). Stores the text
    // only; the next MakeHoliDays (or Year write) applies it, or fails with kUnknownRegion or
    // kRegionNeedsLaw.
    const std::string& Region() const { return FRegion; }
    void SetRegion(std::string value)
    {
        FRegion = std::move(value);
        FResolved = nullptr;
    }
    // The kinds of days the law edition lists (Kinds.h): public only by default, as every list
    // was before kinds. Stores the set only; the next MakeHoliDays (or Year write) applies it, or
    // fails with kKindsNeedLaw for other kinds under the fixed tables.
    TKinds Kinds() const { return FKinds; }
    void SetKinds(TKinds value) { FKinds = value; }
    // The country's word for Sunday, set by every MakeHoliDays; empty until the first.
    const std::string& SundayStr() const { return FSundayStr; }

    // Easter Sunday of `year`, 0 meaning Year(). Throws EConvertError(kBadEncode) outside 1..9999.
    TDateTime GetEasterDay(std::int32_t year = 0) const;

    // Clears the list and refills it for `year` (0 meaning Year(), which it never changes): with
    // MarkSunday one entry per Sunday of the year first, then with MarkHolidays the country's
    // holidays of the Rules edition: under Fixed in the table's order, which is not date order;
    // under Law in date order, a US weekend holiday followed or preceded by its
    // "<name> (observed)" record (31 December 2021 holds "New Year's Day (observed)" of 2022).
    // With a Region the law edition adds that region's holidays and their observed days: on one
    // day national records first, then the region's, each of which says its region (Region()).
    // An area (a region's part, "DE-BY-A") lists its region's holidays and its own days as public.
    // Other Kinds follow on their day: local, defacto, half, closure, bank; a defacto, half or
    // bank day that is a public holiday of the list is left out.
    // An observed record says the day of its holiday (ObservedFor).
    // Outside 1..9999 it throws EConvertError(kBadEncode), and for settings it cannot apply what
    // CheckSettings throws, after clearing the list and setting SundayStr.
    void MakeHoliDays(std::int32_t year = 0);

    // A new list referring to this calendar's records dated in that month and year (0 meaning
    // Year()), in list order. It must not outlive the next MakeHoliDays or the calendar.
    std::unique_ptr<THolidayList> GetHoliDaysInMonth(std::int32_t Month, std::int32_t Year);

    // The native (or, with hdEnglish, English) name of the first record dated on aDate's day;
    // empty when none is. When a Sunday entry and a holiday share the day, the Sunday comes first.
    std::string GetHoliDayName(TDateTime aDate) const;

private:
    // The Region as a region of the Country under the Rules, remembered; null for none. Throws
    // EConvertError for one that cannot apply.
    const TRegion* ResolvedRegion();
    // The rows of the other kinds placed for the country, the region (an area with its parent
    // region) and the Kinds: placed once in the process for each of them and shared by every
    // calendar, and remembered here while they stay the same.
    const rules::TKindSelection& KindSelection(
        const rules::TCountryRules* country, const TRegion* region, const TRegion* parent);

    mutable std::int32_t FYear = 0;
    mutable bool FYearKnown = false; // false until the current year is looked up or written
    TCountryLocale FCountry = TCountryLocale::Denmark;
    bool FMarkSunday = true;
    bool FMarkHolidays = true;
    TLanguage FLanguage = TLanguage::hdNative;
    std::string FSundayStr;
    TRules FRules = TRules::Fixed;
    std::string FRegion;
    TKinds FKinds;
    // The Region resolved for the Country, until either is written: a calendar refilled year
    // after year looks its region up once.
    const TRegion* FResolved = nullptr;
    const rules::TKindSelection* FKindSelection = nullptr; // shared, or FOwnSelection
    std::unique_ptr<const rules::TKindSelection> FOwnSelection; // a country outside the list
    std::size_t FKindSpan = 0; // where the last fill found its year in FKindSelection
    struct TSelectedFor
    {
        const rules::TCountryRules* Country = nullptr;
        const TRegion* Region = nullptr;
        TKinds Kinds;
    } FSelectedFor;
};

} // namespace holidaycal
