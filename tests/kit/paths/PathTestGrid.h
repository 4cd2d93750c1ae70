#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "kit/grid/Matrix.h"
#include "kit/grid/MatrixExtensions.h"
#include "kit/paths/IPathFinder.h"

namespace PathTest {

// The mask a mover asks with: walls (mask 1) block it, cost blocks (mask 0) never do.
inline constexpr int Mask = 2;
inline constexpr int WallMask = 1;

// A matrix drawn as rows of text, the first row on top: '#' a wall, '.' open, a digit an open
// cell of that cost.
inline Orvane::Matrix Draw(const std::vector<std::string>& rows) {
    const int height = static_cast<int>(rows.size());
    const int width = static_cast<int>(rows.front().size());
    Orvane::Matrix matrix(width, height);
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            const char c = rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(x)];
            const Orvane::Cell cell{x, height - 1 - row};
            if (c == '#') {
                matrix.AddBlock(cell, WallMask, 0.0f);
            } else if (c >= '1' && c <= '9') {
                matrix.AddBlock(cell, 0, static_cast<float>(c - '0'));
            }
        }
    }
    return matrix;
}

inline std::string ToString(const Orvane::Path& path) {
    std::string text;
    for (const engine::Vector2& point : path) {
        text += "(" + std::to_string(point.x) + ", " + std::to_string(point.y) + ") ";
    }
    return text;
}

inline float Length(const Orvane::Path& path) {
    float length = 0.0f;
    for (std::size_t i = 1; i < path.size(); ++i) {
        length += engine::Vector2::Distance(path[i - 1], path[i]);
    }
    return length;
}

// Every segment of the path is clear for the mask (two rays offset to either side).
inline bool IsClear(Orvane::IMatrix& matrix, const Orvane::Path& path, float offset, float maxCost) {
    for (std::size_t i = 1; i < path.size(); ++i) {
        if (Orvane::MatrixExtensions::Raycast(matrix, path[i - 1], path[i], Mask, maxCost, offset).hit) {
            return false;
        }
    }
    return true;
}

}  // namespace PathTest
