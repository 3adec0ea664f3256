/*
 * Splits a grid into chunks that pool threads claim from a shared counter, and passes the results
 * through a locked list to the event thread, which emits them in batches. Workers and queued
 * drains hold their run by shared pointer, so a replaced run lives until the last of them lets go.
 * Cancelling only raises a flag: workers stop when they see it, and drain throws away what still
 * comes in. current_, runs_ and stopped_ have no lock, so the methods that use them belong on the
 * event thread.
 */
#include "whatif/grid_runner.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include <time.h>

namespace corvantis {

namespace {

// Few enough cells that a cancelled grid of the longest plans stops soon, enough that the workers share
// the grid without contending.
constexpr std::size_t cells_per_chunk = 8;

std::size_t worker_count() {
    // One core stays with the event thread.
    const unsigned cores = std::thread::hardware_concurrency();
    // 8 cores give 7 workers; 1 core, or the 0 returned when the number is unknown, gives 1.
    return cores > 1 ? cores - 1 : 1;
}

// The processor time the calling thread has used.
std::int64_t thread_cpu_ns() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

} // namespace

struct grid_runner::run {
    std::shared_ptr<const sensitivity_grid> grid;
    std::atomic<bool> cancelled{false};
    std::atomic<std::size_t> next_chunk{0};
    std::atomic<std::size_t> computed{0};
    std::mutex lock;
    std::vector<finished_cell> pending; // guarded by lock
    bool posted = false;                // guarded by lock: a drain is on its way to the event thread
    std::size_t workers = 0;
    std::atomic<std::size_t> stopped{0}; // workers that have left their loop
    std::atomic<std::int64_t> worker_ns{0};

    // A grid without cells gets no workers, so its run is finished from the start.
    bool finished() const { return stopped == workers; }
    run_record record() const {
        return {grid->cell_count(), computed, cancelled, finished(), static_cast<double>(worker_ns) * 1e-9};
    }
};

grid_runner::grid_runner(QObject* parent) : QObject(parent) {
    workers_.setMaxThreadCount(static_cast<int>(worker_count()));
}

grid_runner::~grid_runner() {
    // Raised before the wait, so the destructor waits for the cells in hand and not for the rest
    // of the grid.
    cancel();
    // The workers post to this runner until they stop.
    workers_.waitForDone();
}

void grid_runner::start(std::shared_ptr<const sensitivity_grid> grid) {
    // Cancelling first clears current_, which lets the next call also retire the run just replaced
    // if its workers are already out.
    cancel();
    forget_stopped_runs();
    auto started = std::make_shared<run>();
    started->grid = std::move(grid);
    current_ = started;
    runs_.push_back(started);
    const std::size_t cells = started->grid->cell_count();
    // Rounds the chunks up and starts no more workers than there are chunks: 20 cells make (20 +
    // 7) / 8 = 3.
    started->workers = std::min(worker_count(), (cells + cells_per_chunk - 1) / cells_per_chunk);
    for (std::size_t w = 0; w < started->workers; ++w)
        workers_.start([this, started, cells] {
            const std::int64_t begun = thread_cpu_ns();
            run& r = *started;
            std::vector<finished_cell> done;
            // The atomic increment gives each chunk to one worker. With 20 cells, chunks 0, 1 and
            // 2 cover 0-7, 8-15 and 16-19; chunk 3 would begin at 24 and ends the loop.
            for (std::size_t chunk = r.next_chunk++; chunk * cells_per_chunk < cells && !r.cancelled;
                 chunk = r.next_chunk++) {
                const std::size_t first = chunk * cells_per_chunk;
                const std::size_t last = std::min(cells, first + cells_per_chunk);
                r.computed += r.grid->compute_cells(
                    first, last, r.cancelled,
                    [&](std::size_t row, std::size_t column, const cell_outcome& out) {
                        done.push_back({row * r.grid->column_count() + column, out.cell, out.desired_lasts});
                    });
                // Cells are computed into done without the lock, which is held only to move them
                // over and post.
                std::lock_guard hold(r.lock);
                r.pending.insert(r.pending.end(), std::make_move_iterator(done.begin()),
                                 std::make_move_iterator(done.end()));
                done.clear();
                // At most one drain is under way per run. The flag changes under the same lock as
                // the list, so new results are either picked up by that drain or cause a new one.
                if (!r.posted && !r.pending.empty()) {
                    r.posted = true;
                    QMetaObject::invokeMethod(
                        this, [this, started] { drain(started); }, Qt::QueuedConnection);
                }
            }
            r.worker_ns += thread_cpu_ns() - begun;
            // Counted last, when the results are queued and the time is added, so whoever sees the
            // run finished sees both in full.
            ++r.stopped;
        });
}

void grid_runner::cancel() {
    if (current_)
        current_->cancelled = true;
    current_.reset();
}

void grid_runner::drain(const std::shared_ptr<run>& from) {
    // Filled under the lock but emitted after its release: a receiver that calls idle() takes the
    // same mutex and would otherwise deadlock.
    std::vector<finished_cell> batch;
    {
        std::lock_guard hold(from->lock);
        const std::size_t count = std::min(from->pending.size(), cells_per_delivery);
        batch.assign(std::make_move_iterator(from->pending.begin()),
                     std::make_move_iterator(from->pending.begin() + static_cast<std::ptrdiff_t>(count)));
        from->pending.erase(from->pending.begin(),
                            from->pending.begin() + static_cast<std::ptrdiff_t>(count));
        // Stays true while a remainder waits, so workers post no second drain. With 5000 pending,
        // three drains take 2048, 2048 and 904, and the event thread can handle input between
        // them.
        from->posted = !from->pending.empty();
        if (from->posted)
            QMetaObject::invokeMethod(
                this, [this, from] { drain(from); }, Qt::QueuedConnection);
    }
    // A grid replaced meanwhile keeps its results to itself.
    if (from == current_ && !from->cancelled)
        emit cells_ready(batch);
}

void grid_runner::forget_stopped_runs() {
    // A run still finishing its last cells is kept.
    for (auto it = runs_.begin(); it != runs_.end();) {
        if ((*it)->finished() && *it != current_) {
            // Only the small record stays; erasing the run gives up its hold on the grid and its
            // cells.
            stopped_.push_back((*it)->record());
            it = runs_.erase(it);
        } else {
            ++it;
        }
    }
}

bool grid_runner::idle() const {
    // Covers cancelled runs too, until their leftovers are drained. finished() is read before
    // pending, and workers queue results before they count as stopped, so an empty list then means
    // nothing more will come.
    return std::all_of(runs_.begin(), runs_.end(), [](const auto& r) {
        std::lock_guard hold(r->lock);
        return r->finished() && r->pending.empty();
    });
}

std::vector<grid_runner::run_record> grid_runner::history() const {
    std::vector<run_record> records = stopped_;
    for (const auto& r : runs_)
        records.push_back(r->record());
    return records;
}

} // namespace corvantis
