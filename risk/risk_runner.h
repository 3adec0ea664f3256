// Runs a plan against many markets off the event thread and hands the result to the event thread, so that no
// run, however many paths it has, holds the window up. Starting a run cancels the one before, whose result
// never arrives, even when it finished first.
#pragma once

#include "engine/market_risk.h"

#include <QObject>
#include <QThreadPool>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace corvantis {

class risk_runner : public QObject {
    Q_OBJECT

  public:
    // Runs a run's work somewhere other than the event thread; `work` may be run at once or later, but once.
    using launcher = std::function<void(std::function<void()> work)>;

    // Without a launcher each run goes to the runner's own threads, which it waits for before it goes.
    explicit risk_runner(QObject* parent, launcher launch = {});
    ~risk_runner() override;

    // Cancels the run in flight, if any, and starts this one.
    void start(const projection_inputs& plan, const risk_settings& settings);
    // Stops the run in flight; its result does not arrive.
    void cancel();

    // Runs started so far, and whether the last one's result has been handed on or it was cancelled.
    std::size_t started() const { return started_; }
    bool idle() const;

  signals:
    // On the event thread, the result of the run last started.
    void result_ready(std::shared_ptr<const risk_result> result);

  private:
    struct run;
    void finish(const std::shared_ptr<run>& done);
    void forget_stopped();

    launcher launch_;
    std::shared_ptr<run> current_;
    std::vector<std::shared_ptr<run>> launched_; // until their work has returned
    QThreadPool threads_;
    std::size_t started_ = 0;
};

} // namespace corvantis
