#pragma once

// The whole holiday calendar: date arithmetic, holiday lists, date text, the words front ends
// read, and the calendar object.
// Threads: each header says what may run on several threads at once.
#include <holidaycal/CalendarSettings.h>
#include <holidaycal/Countries.h>
#include <holidaycal/DateOps.h>
#include <holidaycal/Enumerable.h>
#include <holidaycal/FormatSettings.h>
#include <holidaycal/Holidays.h>
#include <holidaycal/Kinds.h>
#include <holidaycal/StdDato.h>
#include <holidaycal/TextForms.h>
#include <holidaycal/WorkCalendar.h>
