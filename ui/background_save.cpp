#include "ui/background_save.h"

#include <QAction>
#include <QApplication>
#include <QThread>
#include <QWidget>

#include <memory>

namespace corvantis {

void save_in_background(QWidget* window, QAction* action, std::function<QString()> write,
                        std::function<void(const QString& error)> finished) {
    auto error = std::make_shared<QString>();
    QThread* worker = QThread::create([error, write = std::move(write)] { *error = write(); });
    action->setEnabled(false);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // A window closed meanwhile drops its own part; the cursor and the thread are put back all the same.
    QObject::connect(worker, &QThread::finished, qApp, [] { QApplication::restoreOverrideCursor(); });
    QObject::connect(worker, &QThread::finished, window,
                     [error, finished = std::move(finished)] { finished(*error); });
    QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, worker, [worker] { worker->wait(); });
    worker->start();
}

} // namespace corvantis
