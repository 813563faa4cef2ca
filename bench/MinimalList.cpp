// One year's list, printed as the command-line program prints it: the floor for its start-up.
#include <holidaycal/holidaycal.h>

#include <cstdio>

int main()
{
    using namespace holidaycal;
    TStdDato calendar;
    calendar.SetCountry(TCountryLocale::Denmark);
    calendar.SetMarkSunday(false);
    calendar.SetYear(2026);
    for (const THoliDay& h : calendar)
        std::printf("%s %s\n", h.DateAsStr().c_str(), h.NativeName().c_str());
    return 0;
}
