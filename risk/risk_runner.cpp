#include "risk/risk_runner.h"

#include <atomic>
#include <vector>

namespace corvantis {

struct risk_runner::run {
    projection_inputs plan;
    risk_settings settings;
    std::atomic<bool> cancelled{false};
    std::atomic<bool> stopped{false};  // the work has returned
    std::optional<risk_result> result; // written by the work before stopped is set
    bool delivered = false;
};

risk_runner::risk_runner(QObject* parent, launcher launch) : QObject(parent), launch_(std::move(launch)) {
    if (!launch_)
        launch_ = [this](std::function<void()> work) { threads_.start(std::move(work)); };
}

risk_runner::~risk_runner() {
    cancel();
    // The work posts to this runner until it returns.
    threads_.waitForDone();
}

void risk_runner::start(const projection_inputs& plan, const risk_settings& settings) {
    cancel();
    forget_stopped();
    auto started = std::make_shared<run>();
    started->plan = plan;
    started->settings = settings;
    current_ = started;
    ++started_;
    auto work = [this, started] {
        started->result = run_market_risk(started->plan, started->settings, 0, &started->cancelled);
        started->stopped = true;
        // The queued call is dropped with the runner, which waits for its threads before it goes.
        QMetaObject::invokeMethod(
            this, [this, started] { finish(started); }, Qt::QueuedConnection);
    };
    launched_.push_back(started);
    launch_(std::move(work));
}

void risk_runner::cancel() {
    if (current_)
        current_->cancelled = true;
    current_.reset();
}

void risk_runner::finish(const std::shared_ptr<run>& done) {
    // A run replaced meanwhile keeps its result to itself.
    if (done != current_ || done->cancelled || !done->result)
        return;
    done->delivered = true;
    emit result_ready(std::make_shared<const risk_result>(std::move(*done->result)));
}

void risk_runner::forget_stopped() {
    std::erase_if(launched_, [](const auto& r) { return r->stopped.load(); });
}

bool risk_runner::idle() const {
    for (const auto& r : launched_)
        if (!r->stopped)
            return false;
    return !current_ || current_->delivered;
}

} // namespace corvantis
