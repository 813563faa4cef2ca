#pragma once

// How a holiday list keeps its records: the library's alone, not installed. The fill includes it
// for EmplaceOfRow, which stays inline on its path.

#include <holidaycal/Holidays.h>

#include <cstddef>
#include <memory>

namespace holidaycal {

// Frees a record given by Add; a record made in one of the list's blocks goes with its block.
struct THolidayList::TRelease
{
    bool InBlock = false;
    void operator()(THoliDay* record) const
    {
        if (!InBlock)
            delete record;
    }
};

// Storage for records the list makes itself, filled in order and never moved.
struct THolidayList::TBlock
{
    struct TFree
    {
        void operator()(THoliDay* records) const;
    };
    std::unique_ptr<THoliDay, TFree> Records;
    std::size_t Made = 0;
    std::size_t Capacity = 0;
    explicit TBlock(std::size_t capacity);
    TBlock(TBlock&&) noexcept = default;
    TBlock& operator=(TBlock&&) = delete; // would drop the records without destroying them
    ~TBlock();
};

// The calendar's fill makes the records of its table rows through this door, which alone may
// promise that names and details belong together.
inline int THolidayList::EmplaceOfRow(std::string_view Native, std::string_view English,
    TDateTime aDate, std::string_view Region, THolidayKind Kind, const THolidayDetails& Details)
{
    // The same row's record where it was last time, with no region before or now: only its day
    // and kind are new.
    if (FLive < FOwned.size() && Region.empty()) {
        THoliDay& kept = *FOwned[FLive];
        if (kept.FState == THoliDay::kNamesOfRow && kept.FDetails == &Details
            && kept.FRegion.empty()) {
            kept.FDate = aDate;
            kept.FFriendlyDate = true;
            kept.FKind = Kind;
            kept.FLanguage = TLanguage::hdNative;
            return static_cast<int>(FLive++);
        }
    }
    return EmplaceNewOfRow(Native, English, aDate, Region, Kind, Details);
}

} // namespace holidaycal
