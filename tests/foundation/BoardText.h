// Test helper: value boards written as text, one row per line ("0 0 3\n0 3 0"), and back.
#pragma once

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Vocabulary/Grid.h"

namespace Foundation::Testing {

/// Parses whitespace-separated integers, one board row per non-blank line; throws on ragged rows.
inline Dice::IntGridPtr ParseBoard(std::string_view text) {
    std::vector<std::vector<int>> rows;
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream cells(line);
        std::vector<int> row;
        int value = 0;
        while (cells >> value) row.push_back(value);
        if (!cells.eof()) throw std::invalid_argument("board text: not a number in line \"" + line + "\"");
        if (row.empty()) continue;
        if (!rows.empty() && row.size() != rows.front().size())
            throw std::invalid_argument("board text: line \"" + line + "\" has another length than the first");
        rows.push_back(std::move(row));
    }
    const int rowCount = static_cast<int>(rows.size());
    const int colCount = rows.empty() ? 0 : static_cast<int>(rows.front().size());
    auto grid = std::make_shared<Dice::IntGrid>(rowCount, colCount);
    for (int r = 0; r < rowCount; ++r)
        for (int c = 0; c < colCount; ++c) grid->at(r, c) = rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
    return grid;
}

/// Writes a grid in the form `ParseBoard` reads, for readable failure messages.
inline std::string FormatBoard(const Dice::IntGrid& grid) {
    std::string text;
    for (int r = 0; r < grid.rows(); ++r) {
        for (int c = 0; c < grid.cols(); ++c) {
            if (c > 0) text += ' ';
            text += std::to_string(grid.at(r, c));
        }
        text += '\n';
    }
    return text;
}

}  // namespace Foundation::Testing
