// Built against an installed copy of the libraries: fails to build, link or run when the package
// breaks.
#include <holidaycal/Export.h>
#include <holidaycal/holidaycal.h>

#include <cstdio>
#include <sstream>

// The exit status is the verdict: 0 when the checks held, 1 otherwise.
int main()
{
    holidaycal::TStdDato calendar;
    calendar.SetCountry(holidaycal::TCountryLocale::Germany);
    calendar.SetMarkSunday(false);
    calendar.SetYear(2012);
    // The en_US pattern has to be in place before DateAsStr runs, or the long date would take
    // another form.
    holidaycal::FormatSettings() = holidaycal::TFormatSettings::ForLocale("en_US");
    std::ostringstream csv;
    holidaycal::Export(csv, holidaycal::TExportFormat::Csv, holidaycal::TLanguage::hdNative,
        holidaycal::ExportRecordsOf(calendar));
    // The && chain stops at the first mismatch, so calendar[0] is read after the count is known.
    const bool ok = calendar.Count() == 13 && calendar[0].NativeName() == "Karfreitag"
        && calendar[0].DateAsStr() == "Friday, April 6, 2012"
        && csv.str().starts_with(
            "date,country,region,native,english,kind,time,where,key\r\n2012-04-06,DE,,Karfreitag,")
        && calendar[0].Key() == "good-friday";
    std::puts(ok ? "ok" : "unexpected calendar contents");
    return ok ? 0 : 1;
}
