// Every file Corvantis writes goes through here, so no failure can leave a damaged file behind.
#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace corvantis {

// Replaces path with bytes in one step: "" on success, else one line naming the file and the system's
// reason, e.g. Could not save "/home/ann/plan.corvantis": No space left on device. The old file is then
// byte for byte as it was. A target that exists and is not a regular file (a device, a FIFO) is written into
// as it is, never replaced; a folder is refused.
QString write_atomically(const QString& path, const QByteArray& bytes);

// Several files as one: each is written in full beside its target, and synced, before any target is
// replaced, so a full disk or a read-only folder leaves every old file as it was. Only a failure of the final
// renames themselves (the targets are in place, so hardly ever) can leave some files new and others old; the
// message says so. Safe to call from any thread.
QString write_all_atomically(const std::vector<std::pair<QString, QByteArray>>& files);

} // namespace corvantis
