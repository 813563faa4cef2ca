#pragma once

// The words a work calendar file writes its own days in: dates, yearly rules and weekdays. Not
// installed.

#include <holidaycal/DateOps.h>
#include <holidaycal/WorkCalendar.h>

#include <optional>
#include <string>
#include <string_view>

namespace holidaycal::detail {

// "2026-12-28" as a day; empty where it is none of 0001-01-01..9999-12-31.
std::optional<TDateTime> DateOfText(std::string_view text);

// A yearly rule's text into `when`; the reason it is none otherwise, empty where it is one. Case
// does not matter: "Last Friday of Nov".
std::string ParseRule(std::string_view text, TOwnDate& when);

// A weekday, 1 (Monday) to 7, by its English name or first three letters in lower case; empty for
// another word.
std::optional<int> IsoWeekdayOfName(std::string_view word);

} // namespace holidaycal::detail
