// What the window benchmarks share: running the event loop until a change is painted, and the units.
#pragma once

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>

namespace corvantis::bench {

// Counts paints, so that settle() knows when a pass of the event loop has painted nothing more.
class paint_counter : public QObject {
  public:
    paint_counter() { QCoreApplication::instance()->installEventFilter(this); }
    int paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Everything a show() queued (layout requests, expose, paints, and whatever those post) is handled before the
// clock stops: passes of the event loop until one paints nothing.
inline void settle() {
    static paint_counter counter;
    for (int pass = 0; pass < 10; ++pass) {
        const int before = counter.paints;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (counter.paints == before && pass > 0)
            break;
    }
}

inline double seconds_since(const QElapsedTimer& clock) {
    return static_cast<double>(clock.nsecsElapsed()) * 1e-9;
}

inline void in_ms(benchmark::internal::Benchmark* b) {
    b->UseManualTime()->Unit(benchmark::kMillisecond);
}
inline void in_us(benchmark::internal::Benchmark* b) {
    b->UseManualTime()->Unit(benchmark::kMicrosecond);
}

} // namespace corvantis::bench
