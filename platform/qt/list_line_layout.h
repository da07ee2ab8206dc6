#pragma once

#include <QFontMetrics>
#include <QString>

#include <vector>

namespace platform::qt {

// One piece of a list line as it is drawn: a run of text, or the '_' padding of an amount,
// drawn as a rule as wide as the digits it stands for.
struct LinePiece {
    QString text;     // empty for a rule
    int x = 0;        // from the line's left edge
    int width = 0;
};

// How a list lays its tab columns out beyond the stops themselves.
struct ListColumns {
    std::vector<int> stops;        // pixels from the left edge
    int width = 0;                 // the line's width: the end of the last column
    bool amountsAtEnd = false;     // a column holding one amount ends it at the column's end
    bool fixed = false;            // a column's text is cut at the next stop instead of pushing on
};

// Lays out a list line whose columns are separated by tabs at the given stops (pixels from the
// left edge). Every digit and every '_' takes one cell of the widest digit's width, so amounts
// padded with '_' to a fixed number of characters line up on their decimal point; line breaks
// of multi-line texts show as blanks.
//
// With amountsAtEnd, a tab column that holds a single unpadded amount ("| 1234.56 H",
// "|  - 7.00") keeps its rule at the column's start and ends the amount, with its sign, a fixed gap
// before the column's end, a sign letter behind it in a cell as wide as the widest of " H" and
// " S", so amounts of different length line up on their decimal point (the columns of a list
// have a sign letter on every line or on none). An amount too wide for that stays whole after
// its rule. The line's text is unchanged.
std::vector<LinePiece> layoutListLine(const QFontMetrics& metrics, const ListColumns& columns, const QString& line);

inline std::vector<LinePiece> layoutListLine(const QFontMetrics& metrics, const std::vector<int>& stops,
                                             const QString& line)
{
    return layoutListLine(metrics, ListColumns{stops}, line);
}

}  // namespace platform::qt
