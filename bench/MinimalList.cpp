// One year's list, printed as the command-line program prints it: the floor for its start-up.
#include <holidaycal/holidaycal.h>

#include <cstdio>

int main()
{
    using namespace holidaycal;
    const TStdDato calendar({.Country = TCountryLocale::Denmark, .MarkSunday = false}, 2026);
    for (const THoliDay& h : calendar)
        std::printf("%s %s\n", h.DateAsStr().c_str(), h.NativeName().c_str());
    return 0;
}
