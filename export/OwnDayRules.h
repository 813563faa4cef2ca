#pragma once

// The yearly rules a work calendar file writes its own days in. Not installed; the days and
// weekdays in them are read as every door reads them (TextForms.h).

#include <holidaycal/DateOps.h>
#include <holidaycal/WorkCalendar.h>

#include <optional>
#include <string>
#include <string_view>

namespace holidaycal::detail {

// A yearly rule's text into `when`; the reason it is none otherwise, empty where it is one. Case
// does not matter: "Last Friday of Nov".
std::string ParseRule(std::string_view text, TOwnDate& when);

} // namespace holidaycal::detail
