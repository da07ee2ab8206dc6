#pragma once

#include <string>
#include <string_view>

#include "evaluations/chart_data.h"
#include "platform/surface.h"

namespace session {
struct Context;
}

namespace evaluations {

// Writes the chart's texts: on the screen in the program's label fonts, on paper in the print
// fonts. y is the top of the text.
class ChartWriter {
public:
    virtual ~ChartWriter() = default;
    // Scale values and categories.
    virtual void label(std::string_view text, int x, int y, platform::Align align) = 0;
    virtual int labelHeight() = 0;
    virtual int labelWidth(std::string_view text) = 0;
    // Returns the y below the title (a title too wide for paper takes more than one line).
    virtual int title(std::string_view text, int x, int y) = 0;
    // The ranked list of the text box.
    // `room`: the width the text may take from x on; a number that needs more prints narrower.
    virtual void boxText(std::string_view text, int x, int y, int room) = 0;
    virtual int boxTextHeight() = 0;
    virtual int boxCharacterWidth() = 0;
};

// A chart ready to draw: its kind, data and title lines.
struct PreparedChart {
    int kind = 0;
    ChartData data;
    std::string title;
    std::string secondLine;   // empty: none
};

// Collects the data of the chart kind ctx.subMode anew (the current account's bookings for 600..605,
// ctx.statisticsTable for 900..902, ctx.chartTopList for 606) and composes its titles.
PreparedChart prepareChart(const session::Context& ctx);

// Where and how a chart is drawn.
struct ChartView {
    ChartGeometry geometry;
    int chartType = 1;
    bool grid = true;
    bool screen = true;         // the band and background are the screen's only
    bool colourScreen = true;   // background and text box colours
    bool textBox = false;       // top lists only
};

// The whole chart: band and background (screen), titles, axes, grid, labels, series and, when
// asked for, the text box. Nothing leaves the plot area but the labels and titles.
void drawChart(platform::Surface& surface, ChartWriter& writer, const ChartView& view, const PreparedChart& chart);

// The writer of the screen: label size 13, text box size 9.
class ScreenChartWriter : public ChartWriter {
public:
    explicit ScreenChartWriter(platform::Surface& surface) : m_surface(surface) {}
    void label(std::string_view text, int x, int y, platform::Align align) override;
    int labelHeight() override;
    int labelWidth(std::string_view text) override;
    int title(std::string_view text, int x, int y) override;
    // The screen's box always has room for its small font: `room` is not needed there.
    void boxText(std::string_view text, int x, int y, int room) override;
    int boxTextHeight() override;
    int boxCharacterWidth() override;

private:
    platform::Surface& m_surface;
};

}  // namespace evaluations
