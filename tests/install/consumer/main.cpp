// Built against an installed copy of the library: fails to build, link or run when the package
// breaks.
#include <holidaycal/holidaycal.h>

#include <cstdio>

int main()
{
    holidaycal::TStdDato calendar;
    calendar.SetCountry(holidaycal::TCountryLocale::Germany);
    calendar.SetMarkSunday(false);
    calendar.SetYear(2012);
    holidaycal::FormatSettings() = holidaycal::TFormatSettings::ForLocale("en_US");
    const bool ok = calendar.Count() == 13 && calendar[0].NativeName() == "Karfreitag"
        && calendar[0].DateAsStr() == "Friday, April 6, 2012";
    std::puts(ok ? "ok" : "unexpected calendar contents");
    return ok ? 0 : 1;
}
