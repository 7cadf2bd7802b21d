// Spreadsheet columns by their letter names, A (0) to Z (25), as a table's cells are addressed.
#pragma once

namespace Tesk {

enum class Column { A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z };

// The column's letter ("C"); an empty text for a value outside A..Z.
inline const char* ToString(Column column) {
    static constexpr const char* letters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                              "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                              "S", "T", "U", "V", "W", "X", "Y", "Z"};
    const int index = static_cast<int>(column);
    return index >= 0 && index < 26 ? letters[index] : "";
}

} // namespace Tesk
