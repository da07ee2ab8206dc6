#include "platform/qt/list_line_layout.h"

#include <QStringList>

#include <algorithm>

namespace platform::qt {

namespace {

constexpr int kLeftMargin = 2;
constexpr int kStopAfterLastStop = 32;   // pixels to the next column when the stops run out

int digitWidth(const QFontMetrics& metrics)
{
    int width = 0;
    for (char c = '0'; c <= '9'; ++c)
        width = std::max(width, metrics.horizontalAdvance(QLatin1Char(c)));
    return width;
}

}  // namespace

std::vector<LinePiece> layoutListLine(const QFontMetrics& metrics, const std::vector<int>& stops, const QString& line)
{
    const int digit = digitWidth(metrics);
    std::vector<LinePiece> pieces;
    int x = kLeftMargin;
    std::size_t stop = 0;
    const QStringList columns = line.split('\t');
    for (qsizetype column = 0; column < columns.size(); ++column) {
        if (column > 0) {
            while (stop < stops.size() && stops[stop] <= x)
                ++stop;
            x = stop < stops.size() ? stops[stop] : x + kStopAfterLastStop;
        }
        const QString& field = columns[column];
        qsizetype runStart = 0;
        const auto addRun = [&](qsizetype end) {
            if (end <= runStart)
                return;
            QString run = field.mid(runStart, end - runStart);
            run.replace('\r', ' ').replace('\n', ' ');
            const int width = metrics.horizontalAdvance(run);
            pieces.push_back({run, x, width});
            x += width;
        };
        // Digits and '_' each take one digit cell: their advances may be fractional, and the
        // cells keep sums of them from drifting apart from line to line.
        for (qsizetype i = 0; i < field.size(); ++i) {
            const QChar c = field[i];
            const bool digitCell = c == '_' || (c >= '0' && c <= '9');
            if (!digitCell)
                continue;
            addRun(i);
            if (c != '_')
                pieces.push_back({QString(c), x, digit});
            else if (!pieces.empty() && pieces.back().text.isEmpty() && pieces.back().x + pieces.back().width == x)
                pieces.back().width += digit;
            else
                pieces.push_back({QString(), x, digit});
            x += digit;
            runStart = i + 1;
        }
        addRun(field.size());
    }
    return pieces;
}

}  // namespace platform::qt
