#pragma once

// Readying the window's first command before it is asked for: the calendar, the date formatter's
// locale data and the list's drawing, which a first press would otherwise wait for.

#include <holidaycal/Countries.h>

#include <cstdint>
#include <functional>

class QListWidget;
class QWidget;

namespace holidays {

// Watches the whole application until the user first reaches into `window` (the pointer enters
// it, or a key, button or touch goes to one of its widgets), then runs `reached` once, queued so
// that the event itself is handled first (a click still follows it), and goes.
void WhenUserReachesIn(QWidget& window, std::function<void()> reached);

// One "List" command run off screen into a list like `like` with rows of `rowHeight`, drawn
// into an image and dropped. `year` must lie in 1..9999.
void WarmUpListing(
    const QListWidget& like, int rowHeight, std::int32_t year, holidaycal::TCountryLocale country);

} // namespace holidays
