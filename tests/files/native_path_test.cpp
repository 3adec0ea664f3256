#include "files/native_path.h"

#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace corvantis {
namespace {

TEST(native_path, utf8_names_read_as_their_own_characters_and_other_bytes_come_back_unchanged) {
    const QByteArray names[] = {
        "plan.corvantis",
        "caf\xc3\xa9.corvantis",            // UTF-8
        "caf\xe9.corvantis",                // Latin-1
        "\xff\xfe",                         // no character at all
        "\xc3",                             // a sequence cut short
        "\xc0\xaf",                         // an overlong slash
        "\xed\xa0\x80",                     // an encoded surrogate
        "\xf0\x90\x82\x80 \xe9",            // a character beyond the first plane beside an escaped byte
        "/tmp/d\xe9j\xe0/r\xc3\xa9sum\xe9", // both in one path
        "\xef\xbb\xbfplan",                 // U+FEFF first, which decoders drop as a byte order mark
        "a\xee\x04\xef\xbb\xbf",            // U+FEFF after an escaped byte, where a sequence starts anew
    };
    for (const QByteArray& name : names) {
        SCOPED_TRACE(name.toHex().toStdString());
        const QString path = path_from_native(name);
        EXPECT_EQ(native_path(path), name);
        if (QUtf8StringView(name).isValidUtf8())
            EXPECT_EQ(path.toUtf8(), name) << "the name's own characters";
        else
            EXPECT_TRUE(display_path(path).contains(QChar::ReplacementCharacter));
    }
}

TEST(native_path, every_byte_string_round_trips) {
    const quint32 seed = QRandomGenerator::global()->generate();
    SCOPED_TRACE("seed " + std::to_string(seed));
    QRandomGenerator random(seed);
    for (int i = 0; i < 20'000; ++i) {
        QByteArray name(random.bounded(1, 12), '\0');
        for (char& byte : name)
            byte = static_cast<char>(random.bounded(1, 256)); // a name holds no NUL
        ASSERT_EQ(native_path(path_from_native(name)), name) << name.toHex().toStdString();
    }
}

TEST(system_reason, is_the_systems_own_words) {
    EXPECT_EQ(system_reason(ENOSPC), "No space left on device");
    EXPECT_EQ(system_reason(EISDIR), "Is a directory");
}

} // namespace
} // namespace corvantis
