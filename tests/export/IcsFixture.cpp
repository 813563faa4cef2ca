// The awkward names of TextCases.h as one iCalendar export, for readers other than libical: a JSON
// object with the export ("ics"), the calendar's name and the summaries it must read back as.
#include <holidaycal/Export.h>

#include "TextCases.h"

#include <iostream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

int main()
{
    using namespace holidaycal;
    constexpr const char* kName = "Holidays, DE; \\ all\nof them";
    std::vector<TExportRecord> records;
    nlohmann::json summaries = nlohmann::json::array();
    for (const testing::TTextCase& c : testing::kTextCases) {
        records.push_back(
            {TCountryLocale::Germany, ComposeDate(2026, 1, 1), c.Name, c.Name, TRules::Law});
        summaries.push_back(std::string(c.ICalendar));
    }
    std::ostringstream ics;
    Export(ics, TExportFormat::ICalendar, TLanguage::hdNative, records, kName);
    std::cout << nlohmann::json {{"ics", ics.str()}, {"name", kName}, {"summaries", summaries}};
    return std::cout ? 0 : 1;
}
