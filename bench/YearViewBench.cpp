// The year at a glance: from the command (Ctrl+Y in a listed window) until the view is shown and
// painted, the first time in a process and again; on Qt's offscreen platform unless another is
// set. The goal: within 50 ms of the command.
#include "Application.h"
#include "MainU.h"
#include "YearView.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using namespace holidays;

// Opens the view on a fresh window's listing and waits until it has painted; milliseconds.
double OpenOnce(bool first)
{
    TMainForm form;
    form.show();
    (void)QTest::qWaitForWindowExposed(&form);
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("btnList")), Qt::LeftButton);
    if (!first) { // a view made before, as after an earlier Ctrl+Y
        form.OpenYearView();
        form.YearView()->close();
    }
    QElapsedTimer timer;
    timer.start();
    QTest::keyClick(
        form.findChild<QListWidget*>(QStringLiteral("ListBox1")), Qt::Key_Y, Qt::ControlModifier);
    TYearView* view = form.YearView();
    if (view == nullptr || !QTest::qWaitForWindowExposed(view))
        std::abort();
    view->repaint();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

void BM_OpenYearAtAGlance(benchmark::State& state)
{
    const bool first = state.range(0) == 1;
    double most = 0;
    for (auto _ : state) {
        const double ms = OpenOnce(first);
        most = std::max(most, ms);
        state.SetIterationTime(ms / 1000);
    }
    state.counters["slowest_ms"] = most;
    state.SetLabel(std::string(first ? "first view" : "view again")
        + (most <= 50 ? ", goal 50 ms: met" : ", goal 50 ms: missed"));
}
BENCHMARK(BM_OpenYearAtAGlance)
    ->Arg(1)
    ->Arg(0)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
