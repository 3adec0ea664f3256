// The keys that move an age cursor along a chart, shared by every chart that has one, so that Left, Right,
// Home and End mean the same in each.
#pragma once

#include <Qt>

#include <cstdint>
#include <optional>

namespace corvantis {

// Where a key takes a cursor on a chart from first to last: Left and Right step one (from the far end while
// there is no cursor), Home and End jump to the ends; nothing for any other key, which the chart passes on.
// The chart clamps the age to its range.
//   cursor_after_key(Qt::Key_Right, std::nullopt, 40, 94) == 40
//   cursor_after_key(Qt::Key_Left, 70, 40, 94) == 69
inline std::optional<std::int64_t> cursor_after_key(int key, std::optional<std::int64_t> cursor,
                                                    std::int64_t first, std::int64_t last) {
    switch (key) {
    case Qt::Key_Left:
        return cursor ? *cursor - 1 : last;
    case Qt::Key_Right:
        return cursor ? *cursor + 1 : first;
    case Qt::Key_Home:
        return first;
    case Qt::Key_End:
        return last;
    default:
        return std::nullopt;
    }
}

} // namespace corvantis
