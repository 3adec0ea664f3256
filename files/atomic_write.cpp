#include "files/atomic_write.h"

#include <QDir>
#include <QSaveFile>

#include <memory>

namespace corvantis {

namespace {

QString failure(const QSaveFile& file) {
    return QStringLiteral("Could not save \"%1\": %2.")
        .arg(QDir::toNativeSeparators(file.fileName()), file.errorString());
}

} // namespace

QString write_all_atomically(const std::vector<std::pair<QString, QByteArray>>& files) {
    std::vector<std::unique_ptr<QSaveFile>> pending;
    for (const auto& [path, bytes] : files) {
        auto file = std::make_unique<QSaveFile>(path);
        // A short write (a full disk) must never be committed as if it were the whole file; the temporary
        // files of everything not committed are removed when `pending` goes.
        if (!file->open(QIODevice::WriteOnly) || file->write(bytes) != bytes.size() || !file->flush())
            return failure(*file);
        pending.push_back(std::move(file));
    }
    QStringList done;
    for (const auto& file : pending) {
        if (!file->commit()) {
            QString message = failure(*file);
            if (!done.isEmpty())
                message += QStringLiteral(" Already saved: %1.").arg(done.join(QStringLiteral(", ")));
            return message;
        }
        done << QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(file->fileName()));
    }
    return {};
}

QString write_atomically(const QString& path, const QByteArray& bytes) {
    return write_all_atomically({{path, bytes}});
}

} // namespace corvantis
