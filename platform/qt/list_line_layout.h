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

// Lays out a list line whose columns are separated by tabs at the given stops (pixels from the
// left edge). Every digit and every '_' takes one cell of the widest digit's width, so amounts
// padded with '_' to a fixed number of characters line up on their decimal point; line breaks
// of multi-line texts show as blanks.
std::vector<LinePiece> layoutListLine(const QFontMetrics& metrics, const std::vector<int>& stops, const QString& line);

}  // namespace platform::qt
