#include "drawing/text_wrap.h"

#include <QFontMetrics>

#include <algorithm>
#include <vector>

namespace corvantis {

namespace {

// Longest prefix of text that fits, at least one character so that wrapping always advances.
qsizetype fitting_prefix(const QString& text, double wrap_width, const text_width& width_of) {
    qsizetype n = 1;
    while (n < text.size() && width_of(text.left(n + 1)) <= wrap_width)
        ++n;
    return n;
}

qsizetype skip_blanks(const QString& text, qsizetype pos) {
    while (pos < text.size() && text[pos] == QLatin1Char(' '))
        ++pos;
    return pos;
}

struct word_span {
    qsizetype start;
    qsizetype end;
};

std::vector<word_span> words_of(const QString& line, qsizetype pos) {
    std::vector<word_span> words;
    while (pos < line.size()) {
        qsizetype end = line.indexOf(QLatin1Char(' '), pos);
        if (end < 0)
            end = line.size();
        words.push_back({pos, end});
        pos = skip_blanks(line, end);
    }
    return words;
}

// Last word index in [first, count) that still fits after first, given that widths grow with the text.
// Probing around the previous line's word count instead of adding one word at a time keeps the number of
// measurements per line small, and each measurement shapes the whole candidate line.
std::size_t last_fitting(std::size_t first, std::size_t count, std::size_t guess,
                         const std::function<bool(std::size_t)>& fits) {
    if (first + 1 >= count)
        return first;
    std::size_t lo = first; // known to be kept
    std::size_t hi = count; // first known not to fit
    const std::size_t probe = std::clamp(guess, first + 1, count - 1);
    std::size_t step = 1;
    if (fits(probe)) {
        lo = probe;
        while (lo + step < count && fits(lo + step)) {
            lo += step;
            step *= 2;
        }
        hi = std::min(lo + step, count);
    } else {
        hi = probe;
        while (hi - step > lo && !fits(hi - step)) {
            hi -= step;
            step *= 2;
        }
        if (hi - step > lo)
            lo = hi - step;
    }
    while (hi - lo > 1) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

void wrap_one_line(const QString& line, double wrap_width, const text_width& width_of, QStringList& out) {
    const qsizetype indent = skip_blanks(line, 0);
    const std::vector<word_span> words = words_of(line, indent);
    if (words.empty()) {
        out << line;
        return;
    }
    std::size_t guess = 0;
    std::size_t next = 0;
    while (next < words.size()) {
        // Leading spaces belong to the paragraph's first line only; the spaces at a break are dropped.
        qsizetype start = next == 0 ? 0 : words[next].start;
        const auto fits = [&](std::size_t last) {
            return width_of(line.mid(start, words[last].end - start)) <= wrap_width;
        };
        std::size_t last = last_fitting(next, words.size(), next + guess, fits);
        // A word that takes company fits on its own; only one left alone may need cutting between characters,
        // after which its remainder may take company again.
        if (last == next) {
            QString piece = line.mid(start, words[next].end - start);
            const qsizetype uncut_start = start;
            while (width_of(piece) > wrap_width && piece.size() > 1) {
                const qsizetype n = fitting_prefix(piece, wrap_width, width_of);
                out << piece.left(n);
                piece = piece.mid(n);
                start += n;
            }
            if (start != uncut_start)
                last = last_fitting(next, words.size(), next + guess, fits);
        }
        out << line.mid(start, words[last].end - start);
        guess = last - next;
        next = last + 1;
    }
}

} // namespace

QStringList wrap_lines(const QString& text, double wrap_width, const text_width& width_of) {
    QStringList out;
    for (const QString& line : text.split(QLatin1Char('\n')))
        wrap_one_line(line, wrap_width, width_of, out);
    return out;
}

QString wrap_text(const QString& text, const QFont& font, int wrap_px) {
    const QFontMetrics metrics(font);
    return wrap_lines(text, wrap_px, [&metrics](const QString& s) { return metrics.horizontalAdvance(s); })
        .join(QLatin1Char('\n'));
}

} // namespace corvantis
