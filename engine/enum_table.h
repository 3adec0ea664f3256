// Tables that describe each value of an enum in one row, indexed by the enum itself.
#pragma once

#include <cstddef>

namespace corvantis {

// Whether row i of the table describes the enum's value i, so that indexing by the enum finds its own row.
// The rows name their value in a member given as a pointer, such as &field_facts::field.
template <class Table, class Row, class Enum>
constexpr bool in_enum_order(const Table& rows, Enum Row::*value) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].*value != static_cast<Enum>(i))
            return false;
    return true;
}

} // namespace corvantis
