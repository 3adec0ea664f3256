// File names as the system holds them: bytes. Names in UTF-8 read as QFile::decodeName reads them; any other
// byte (a name saved in Latin-1, say) is kept as one escape character, so that every name converts back to
// the very bytes it came from and the file named is the file used.
//   native_path(path_from_native("caf\xe9")) == "caf\xe9"     display_path(...) == "caf\uFFFD"
#pragma once

#include <QByteArray>
#include <QString>

namespace corvantis {

QString path_from_native(const QByteArray& bytes);

// The bytes to hand the system for a path made by path_from_native or typed as text.
QByteArray native_path(const QString& path);

// A path for a message: native separators, and U+FFFD where a byte has no character.
QString display_path(const QString& path);

// The system's words for an error number, e.g. "No space left on device".
QString system_reason(int error_number);

} // namespace corvantis
