#include "files/native_path.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QUtf8StringView>

#include <algorithm>
#include <system_error>

namespace corvantis {

namespace {

// As Python's surrogateescape: a byte that starts no valid UTF-8 sequence becomes an unpaired low surrogate,
// which no decoded text can contain.
constexpr char16_t escape_base = 0xDC00;

bool is_escape(QChar c) {
    return c.unicode() >= escape_base + 0x80 && c.unicode() <= escape_base + 0xFF;
}

unsigned byte_at(const QByteArray& bytes, qsizetype i) {
    return static_cast<unsigned char>(bytes[i]);
}

// The length of the valid UTF-8 sequence at i, or 0.
qsizetype utf8_length_at(const QByteArray& bytes, qsizetype i) {
    const unsigned lead = byte_at(bytes, i);
    qsizetype length = 0;
    char32_t code = 0;
    char32_t lowest = 0;
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1F, lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F, lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07, lowest = 0x10000;
    } else {
        return 0;
    }
    if (i + length > bytes.size())
        return 0;
    for (qsizetype k = 1; k < length; ++k) {
        const unsigned next = byte_at(bytes, i + k);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return code < lowest || surrogate || code > 0x10FFFF ? 0 : length;
}

// A name may hold U+FEFF anywhere, its first character included; QString::fromUtf8 and QFile::decodeName
// take an initial one for a byte order mark and drop it, so that the file could no longer be named.
QString decoded_utf8(QByteArrayView bytes) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder(bytes);
}

} // namespace

QString path_from_native(const QByteArray& bytes) {
    if (QUtf8StringView(bytes).isValidUtf8())
        return decoded_utf8(bytes);
    QString path;
    path.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        const qsizetype length = utf8_length_at(bytes, i);
        if (length == 0) {
            path += QChar(static_cast<char16_t>(escape_base + byte_at(bytes, i)));
            ++i;
        } else {
            path += decoded_utf8(QByteArrayView(bytes.constData() + i, length));
            i += length;
        }
    }
    return path;
}

QByteArray native_path(const QString& path) {
    if (std::none_of(path.begin(), path.end(), is_escape))
        return QFile::encodeName(path);
    QByteArray bytes;
    qsizetype start = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        // The second half of a surrogate pair is a character of the text, not an escaped byte.
        const bool paired = i > 0 && path[i - 1].isHighSurrogate();
        if (is_escape(path[i]) && !paired) {
            bytes += QFile::encodeName(path.mid(start, i - start));
            bytes += static_cast<char>(path[i].unicode() - escape_base);
            start = i + 1;
        }
    }
    bytes += QFile::encodeName(path.mid(start));
    return bytes;
}

QString display_path(const QString& path) {
    QString shown = QDir::toNativeSeparators(path);
    for (qsizetype i = 0; i < shown.size(); ++i)
        if (is_escape(shown[i]) && !(i > 0 && shown[i - 1].isHighSurrogate()))
            shown[i] = QChar::ReplacementCharacter;
    return shown;
}

QString system_reason(int error_number) {
    return QString::fromStdString(std::generic_category().message(error_number));
}

} // namespace corvantis
