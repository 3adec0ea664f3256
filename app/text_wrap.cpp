#include "app/text_wrap.h"

#include <QFontMetrics>

namespace corvantis {

namespace {

// Longest prefix of text that fits, at least one character so that wrapping always advances.
qsizetype fitting_prefix(const QString& text, int wrap_px, const text_width& width_of) {
    // The first character is taken unmeasured, so the result can exceed wrap_px; text must not be
    // empty.
    qsizetype n = 1;
    while (n < text.size() && width_of(text.left(n + 1)) <= wrap_px)
        ++n;
    return n;
}

qsizetype skip_blanks(const QString& text, qsizetype pos) {
    while (pos < text.size() && text[pos] == QLatin1Char(' '))
        ++pos;
    return pos;
}

void wrap_one_line(const QString& line, int wrap_px, const text_width& width_of, QStringList& out) {
    // Leading blanks stay in current as indentation of the first output line; continuation lines
    // start without them.
    qsizetype pos = skip_blanks(line, 0);
    QString current = line.left(pos);
    bool current_has_word = false;
    QString gap;
    while (pos < line.size()) {
        qsizetype end = line.indexOf(QLatin1Char(' '), pos);
        if (end < 0)
            end = line.size();
        const QString word = line.mid(pos, end - pos);
        if (current_has_word) {
            // The gap keeps the original run of blanks between two words, and is dropped when the
            // line breaks there.
            const QString joined = current + gap + word;
            if (width_of(joined) <= wrap_px) {
                current = joined;
            } else {
                out << current;
                current.clear();
                current_has_word = false;
            }
        }
        if (!current_has_word) {
            QString piece = current + word;
            // With one pixel per character and wrap_px 4, "abcdefghij" emits "abcd" and "efgh" and
            // leaves "ij" in current, which a following " k" can still join.
            while (width_of(piece) > wrap_px && piece.size() > 1) {
                const qsizetype n = fitting_prefix(piece, wrap_px, width_of);
                out << piece.left(n);
                piece = piece.mid(n);
            }
            current = piece;
            current_has_word = true;
        }
        const qsizetype next = skip_blanks(line, end);
        gap = line.mid(end, next - end);
        pos = next;
    }
    // Emitted even when empty, so blank source lines survive.
    out << current;
}

} // namespace

QStringList wrap_lines(const QString& text, int wrap_px, const text_width& width_of) {
    QStringList out;
    for (const QString& line : text.split(QLatin1Char('\n')))
        wrap_one_line(line, wrap_px, width_of, out);
    return out;
}

QString wrap_text(const QString& text, const QFont& font, int wrap_px) {
    const QFontMetrics metrics(font);
    return wrap_lines(text, wrap_px, [&metrics](const QString& s) { return metrics.horizontalAdvance(s); })
        .join(QLatin1Char('\n'));
}

} // namespace corvantis
