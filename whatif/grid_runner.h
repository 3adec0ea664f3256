// Computes a grid's cells on worker threads and hands them to the event thread in batches, so that no
// grid, however large its plans, holds the window up. Starting a grid cancels the one before, whose results
// never arrive.
#pragma once

#include "whatif/grid_model.h"

#include <QObject>
#include <QThreadPool>

#include <cstddef>
#include <memory>
#include <vector>

namespace corvantis {

// The most results one step of the event thread takes; the rest follow in the next step.
inline constexpr std::size_t cells_per_delivery = 2048;

class grid_runner : public QObject {
    Q_OBJECT

  public:
    explicit grid_runner(QObject* parent);
    ~grid_runner() override;

    // Cancels the grid in flight, if any, and starts computing this one.
    void start(std::shared_ptr<const sensitivity_grid> grid);
    // Stops the grid in flight after the cells being computed; none of its results arrive any more.
    void cancel();

    // What became of each grid started, oldest first: how many of its cells were computed.
    struct run_record {
        std::size_t cells = 0;
        std::size_t computed = 0;
        bool cancelled = false;
        bool finished = false;     // every worker of the run has stopped
        double worker_seconds = 0; // processor time its workers took, once finished
    };
    std::vector<run_record> history() const;
    // Every worker has stopped and every result of the current grid has been handed on.
    bool idle() const;

  signals:
    // On the event thread, each batch of the grid last started.
    void cells_ready(const std::vector<finished_cell>& cells);

  private:
    struct run;
    void drain(const std::shared_ptr<run>& from);
    void forget_stopped_runs();

    std::shared_ptr<run> current_;
    std::vector<std::shared_ptr<run>> runs_;
    std::vector<run_record> stopped_;
    // Its threads outlive a grid, so a new grid starts without thread start-up; the runner waits for them.
    QThreadPool workers_;
};

} // namespace corvantis
