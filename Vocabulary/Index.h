// A board cell coordinate [row, col]; it may lie off the board (neighbour lists produce such cells).
#pragma once

#include <cstdint>
#include <ostream>

namespace Dice {

/// A cell of the board grids; two indices are the same cell when row and col are both equal.
struct Index {
    std::int32_t row = 0;
    std::int32_t col = 0;

    constexpr Index() = default;
    constexpr Index(std::int32_t row, std::int32_t col) : row(row), col(col) {}

    constexpr bool operator==(const Index&) const = default;
};

/// Writes "(row, col)" for logs and test messages.
inline std::ostream& operator<<(std::ostream& out, const Index& index) {
    return out << '(' << index.row << ", " << index.col << ')';
}

}  // namespace Dice
