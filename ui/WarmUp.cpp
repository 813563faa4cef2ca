#include "WarmUp.h"

#include "Application.h"
#include "Commands.h"
#include "DesignedLayout.h"
#include "Utf8.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QListWidget>
#include <QMetaObject>

#include <string>

namespace holidays {
namespace {

// The first sign that the user is about to work in `window`: the pointer enters it, or a key,
// button or touch goes to one of its widgets.
bool IsReachingIn(const QObject* watched, const QEvent* event, const QWidget& window)
{
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
        break;
    default:
        return false;
    }
    return watched->isWidgetType() && static_cast<const QWidget*>(watched)->window() == &window;
}

// Watches the whole application until the user first reaches into `window`, then runs `reached`
// once, queued so that the event itself is handled first (a click still follows it), and goes.
class TReachWatch final : public QObject
{
public:
    TReachWatch(QWidget& window, std::function<void()> reached)
        : QObject(&window)
        , FWindow(window)
        , FReached(std::move(reached))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (FReached && IsReachingIn(watched, event, FWindow)) {
            qApp->removeEventFilter(this);
            QMetaObject::invokeMethod(&FWindow, Guarded(std::move(FReached)), Qt::QueuedConnection);
            FReached = nullptr;
            deleteLater();
        }
        return false;
    }

private:
    QWidget& FWindow;
    std::function<void()> FReached;
};

} // namespace

void WhenUserReachesIn(QWidget& window, std::function<void()> reached)
{
    new TReachWatch(window, std::move(reached)); // owned by the window, gone once it has run
}

void WarmUpListing(
    const QListWidget& like, int rowHeight, std::int32_t year, holidaycal::TCountryLocale country)
{
    const auto calendar =
        BuildCalendar({.Country = country,
                          .Rules = holidaycal::HasDesignedTable(country) ? holidaycal::TRules::Fixed
                                                                         : holidaycal::TRules::Law},
            year);
    QListWidget probe;
    probe.setFont(like.font());
    probe.setTextElideMode(like.textElideMode());
    probe.setItemDelegate(new TFixedRowHeight(rowHeight, &probe));
    ListHolidays(TListCommand::List, *calendar,
        [&](const std::string& line) { probe.addItem(FromUtf8(line)); });
    // Every other letter the countries' names use, for the glyph cache.
    probe.addItem(QStringLiteral("ÁÄÅÆÐÍÓÖØÚÜÝÞßàáâäåæçðéèêëíîïóôöøúùûüýÿþ"));
    probe.resize(like.size());
    QImage image(probe.size(), QImage::Format_ARGB32_Premultiplied);
    probe.render(&image);
}

} // namespace holidays
