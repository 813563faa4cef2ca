#include "Application.h"
#include "MainU.h"

#include <holidaycal/Countries.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The country list comes from the calendar's own.
std::string Help()
{
    return "Usage: holidays [Qt options]\nShow the public holidays of "
        + holidaycal::CountriesInProse(holidaycal::Countries(), "or") + R"(
for a year from 1 to 9999 in a window: by native name, by English name, or as long dates with
names. Tick "By law" for each country's law of that year.

  --help     show this help and exit
  --version  show the version and exit

The command-line program holidaycal lists the same holidays in a terminal.
)";
}

// Answers --help and --version without a display; false when the window is to start.
bool AnswersAtOnce(int argc, char** argv, int& status)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(Help().c_str(), stdout);
            status = 0;
            return true;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::puts("holidays " HOLIDAYCAL_VERSION);
            status = 0;
            return true;
        }
    }
    return false;
}

bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

} // namespace

int main(int argc, char* argv[])
{
    int status = 0;
    if (AnswersAtOnce(argc, argv, status))
        return status;
    // Qt aborts when it finds no display; say so plainly instead. A platform chosen by hand
    // (QT_QPA_PLATFORM=offscreen, -platform) is Qt's to check.
    bool platformGiven = IsSet("QT_QPA_PLATFORM");
    for (int i = 1; i < argc; ++i)
        platformGiven = platformGiven || std::strcmp(argv[i], "-platform") == 0;
    if (!platformGiven && !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
        std::fputs("holidays: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are "
                   "unset); holidaycal lists the holidays in a terminal\n",
            stderr);
        return 1;
    }
    using namespace holidays;
    TApplication application(argc, argv);
    Application->Initialize();
    Application->SetMainFormOnTaskBar(true);
    Application->CreateForm(MainForm);
    return Application->Run();
}
