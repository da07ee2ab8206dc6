#include "platform/qt/list_line_layout.h"

#include <QStringList>

#include <algorithm>
#include <optional>

namespace platform::qt {

namespace {

constexpr int kLeftMargin = 2;
constexpr int kStopAfterLastStop = 32;   // pixels to the next column when the stops run out
constexpr int kColumnGap = 4;            // between a column's text and the next column

int digitWidth(const QFontMetrics& metrics)
{
    int width = 0;
    for (char c = '0'; c <= '9'; ++c)
        width = std::max(width, metrics.horizontalAdvance(QLatin1Char(c)));
    return width;
}

bool isDigit(QChar c)
{
    return c >= '0' && c <= '9';
}

// Where a column that holds one amount has it: marks ("| ", " - ") before, the amount
// ("-1234.56"), and an optional sign letter (" H") behind. Anything else is no amount column.
struct AmountField {
    qsizetype amountStart = 0;   // where the part that moves to the column's end begins
    qsizetype amountEnd = 0;
};

std::optional<AmountField> amountField(const QString& field)
{
    qsizetype end = field.size();
    if (end >= 2 && field[end - 1] >= 'A' && field[end - 1] <= 'Z' && field[end - 2] == ' ')
        end -= 2;
    if (end < 4 || !isDigit(field[end - 1]) || !isDigit(field[end - 2]) || field[end - 3] != '.')
        return std::nullopt;
    qsizetype start = end - 3;
    while (start > 0 && isDigit(field[start - 1]))
        --start;
    if (start == end - 3)
        return std::nullopt;
    if (start > 0 && field[start - 1] == '-')
        --start;
    for (qsizetype i = 0; i < start; ++i)
        if (field[i] != ' ' && field[i] != '|' && field[i] != '+' && field[i] != '-')
            return std::nullopt;
    // The column's rule and blanks stay at its start; a sign ("+ ", "- ") goes with the amount.
    qsizetype rule = 0;
    while (rule < start && (field[rule] == '|' || field[rule] == ' '))
        ++rule;
    return AmountField{rule, end};
}

// The first stop right of x, or the line's end.
int columnEnd(const ListColumns& columns, int x)
{
    for (const int stop : columns.stops)
        if (stop > x)
            return stop;
    return columns.width;
}

QString shown(QString text)
{
    return text.replace('\r', ' ').replace('\n', ' ');
}

class ColumnLayout {
public:
    ColumnLayout(const QFontMetrics& metrics, std::vector<LinePiece>& pieces)
        : m_metrics(metrics), m_digit(digitWidth(metrics)), m_pieces(pieces)
    {
    }

    int digit() const { return m_digit; }

    // Lays out `text` from x; digits and '_' each take one digit cell: their advances may be
    // fractional, and the cells keep sums of them from drifting apart from line to line.
    int place(const QString& text, int x)
    {
        qsizetype runStart = 0;
        const auto addRun = [&](qsizetype end) {
            if (end <= runStart)
                return;
            const QString run = shown(text.mid(runStart, end - runStart));
            const int width = m_metrics.horizontalAdvance(run);
            m_pieces.push_back({run, x, width});
            x += width;
        };
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c != '_' && !isDigit(c))
                continue;
            addRun(i);
            if (c != '_')
                m_pieces.push_back({QString(c), x, m_digit});
            else if (!m_pieces.empty() && m_pieces.back().text.isEmpty() && m_pieces.back().x + m_pieces.back().width == x)
                m_pieces.back().width += m_digit;
            else
                m_pieces.push_back({QString(), x, m_digit});
            x += m_digit;
            runStart = i + 1;
        }
        addRun(text.size());
        return x;
    }

    // The width `place` gives the text.
    int measure(const QString& text) const
    {
        int width = 0;
        QString run;
        for (const QChar c : text) {
            if (c == '_' || isDigit(c)) {
                width += m_metrics.horizontalAdvance(shown(run)) + m_digit;
                run.clear();
            } else {
                run += c;
            }
        }
        return width + m_metrics.horizontalAdvance(shown(run));
    }

private:
    const QFontMetrics& m_metrics;
    int m_digit;
    std::vector<LinePiece>& m_pieces;
};

}  // namespace

std::vector<LinePiece> layoutListLine(const QFontMetrics& metrics, const ListColumns& look, const QString& line)
{
    std::vector<LinePiece> pieces;
    ColumnLayout layout(metrics, pieces);
    int x = kLeftMargin;
    std::size_t stop = 0;
    const QStringList columns = line.split('\t');
    for (qsizetype column = 0; column < columns.size(); ++column) {
        if (column > 0) {
            while (stop < look.stops.size() && look.stops[stop] <= x)
                ++stop;
            x = stop < look.stops.size() ? look.stops[stop] : x + kStopAfterLastStop;
        }
        const QString& field = columns[column];
        const int end = columnEnd(look, x) - kColumnGap;
        if (look.amountsAtEnd && column > 0 && end > x) {
            if (const auto amount = amountField(field)) {
                // A sign letter gets one cell for H and S alike, so points line up across lines.
                const QString mark = field.mid(amount->amountEnd);
                const int markCell = mark.isEmpty() ? 0
                                                    : std::max({metrics.horizontalAdvance(QStringLiteral(" H")),
                                                                metrics.horizontalAdvance(QStringLiteral(" S")),
                                                                metrics.horizontalAdvance(mark)});
                const QString digits = field.mid(amount->amountStart, amount->amountEnd - amount->amountStart);
                x = layout.place(field.left(amount->amountStart), x);
                // Too narrow a column keeps the amount whole after its marks.
                x = layout.place(digits, std::max(x, end - markCell - layout.measure(digits)));
                x = layout.place(mark, x);
                continue;
            }
        }
        const std::size_t first = pieces.size();
        const int start = x;
        x = layout.place(field, x);
        if (look.fixed && end > start && x > end) {
            // Cut within the column, so the next columns stay at their stops.
            pieces.resize(first);
            const QString cut = metrics.elidedText(shown(field), Qt::ElideRight, end - start);
            const int width = metrics.horizontalAdvance(cut);
            pieces.push_back({cut, start, width});
            x = start + width;
        }
    }
    return pieces;
}

}  // namespace platform::qt
