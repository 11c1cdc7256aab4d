/*
 * Draws a bar or line chart of m_points. The paint event hands Paint the widget's own painter and
 * rectangle, and Paint can also be called with a painter on another device. Paint clears the
 * rectangle and, inside a margin, lays out the title, the axes, the upright value caption, the
 * date caption, up to five value ticks, one tick per shown point, and then bars or a red line with
 * circled points. Every size comes from the device's logical DPI and the caption font's metrics.
 */
#include "ChartCtrl.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Turns points into pixels for the given vertical DPI using integer division: 13 points at 96 dpi
// gives 13 * 96 / 72 = 17 pixels. The font therefore scales with the target device rather than the
// screen.
QFont ChartFont(int points, bool bold, int dpiY)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(points * dpiY / 72);
    font.setBold(bold);
    return font;
}

} // namespace

CChartCtrl::CChartCtrl(QWidget* parent) : QWidget(parent)
{
    // Qt skips erasing the background for this widget, so Paint's first fillRect must cover every
    // pixel of the rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CChartCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Paint(painter, rect());
}

void CChartCtrl::Paint(QPainter& painter, const QRect& client) const
{
    const QPaintDevice* device = painter.device();
    // A painter with no device falls back to 96 dpi, the scale the margins are written for.
    const int dpiX = device ? device->logicalDpiX() : 96;
    const int dpiY = device ? device->logicalDpiY() : 96;
    // The unit margin: 4 pixels at 96 dots per inch.
    const int s = (dpiX + 12) * 4 / 96;

    // The background is filled before the empty check, so a chart without points still shows as a
    // plain area.
    painter.fillRect(client, palette().color(QPalette::Window));
    if (m_points.empty())
        return;

    // The save is paired with the restore on every path that follows, so the translation to the
    // margin's corner does not leak to the caller's painter.
    painter.save();
    const QRect area = client.adjusted(s, s, -s, -s);
    painter.translate(area.topLeft());
    const int areaWidth = area.width();
    const int areaHeight = area.height();
    const QColor textColour = palette().color(QPalette::WindowText);
    painter.setPen(textColour);

    const QFont titleFont = ChartFont(13, true, dpiY);
    painter.setFont(titleFont);
    const int titleHeight = QFontMetrics(titleFont).height();
    painter.drawText(QRect(0, 0, areaWidth, titleHeight), Qt::AlignHCenter | Qt::AlignTop, m_title);

    const QFont captionFont = ChartFont(12, false, dpiY);
    painter.setFont(captionFont);
    const QFontMetrics metrics(captionFont);
    // The search starts at 0, so negative values never lower it; when every value is zero or less,
    // no ticks are drawn and the early return below is taken.
    double largest = 0;
    for (const SChartPoint& point : m_points)
        largest = std::max(largest, point.value);
    const int largestWhole = static_cast<int>(largest);
    // This reserves room left of the axis for the tick labels, measured from the whole part of the
    // largest value.
    const int w = metrics.horizontalAdvance(QString::number(largestWhole));
    const int h = metrics.height();

    // The axis origin in area coordinates. The left side holds margins, labels (w) and the rotated
    // caption (h); the bottom holds the date labels and the date caption (2h). With s 4, w 20 and
    // h 15, x0 is 16 + 20 + 15 = 51.
    const int x0 = 4 * s + w + h;
    const int y0 = areaHeight - 3 * s - 2 * h;
    const int plotHeight = y0 - 2 * s - titleHeight;
    const int plotWidth = areaWidth - s - x0;

    painter.drawLine(x0, y0, x0, y0 - plotHeight);
    painter.drawLine(x0, y0, x0 + plotWidth, y0);

    // The value caption reads upwards.
    painter.save();
    painter.translate(s, (areaHeight - h) / 2 + 50);
    // After the turn, local x points up the screen, so text drawn at (0, ascent) reads bottom to
    // top with its top edge on the left margin.
    painter.rotate(-90);
    painter.drawText(0, metrics.ascent(), m_yCaption);
    painter.restore();
    // The date caption sits on the bottom edge, clear of the date labels above it.
    painter.drawText(x0 + (plotWidth - metrics.horizontalAdvance(m_xCaption)) / 2,
                     areaHeight - metrics.descent(), m_xCaption);

    // Fewer ticks are drawn when the largest value is under 5, so each tick gets its own whole
    // label: a largest value of 3.7 gives three ticks labelled 1, 2 and 3.
    const int ticks = std::min(5, largestWhole);
    if (ticks > 0) {
        // The spacing is whole pixels, so the top tick can sit below the axis end: a plot height
        // of 103 with 5 ticks puts it at 100. A largest value of 1234 gives the labels 246, 493,
        // 740, 987 and 1234.
        const int spacing = plotHeight / ticks;
        for (int j = 1; j <= ticks; ++j) {
            const int y = y0 - j * spacing;
            painter.drawLine(x0 - s, y, x0 + s, y);
            const QString label = QString::number(static_cast<int>(largest * j / ticks));
            // Each label is right-aligned 2s left of the axis, with its baseline just above its
            // tick.
            painter.drawText(x0 - 2 * s - metrics.horizontalAdvance(label), y - metrics.descent(), label);
        }
    }

    // Bars leave out points of no value without a gap; a line keeps every point.
    std::vector<const SChartPoint*> shown;
    for (const SChartPoint& point : m_points)
        if (m_style == eLines || point.value != 0)
            shown.push_back(&point);
    // When nothing is shown or no value is positive, only the axes, captions and ticks remain, and
    // scaled below is never reached with a zero divisor.
    if (shown.empty() || largest <= 0) {
        painter.restore();
        return;
    }
    const int count = static_cast<int>(shown.size());
    // Whole-pixel slots while they fit; with more points than pixels (years of entries) the slots
    // become fractions, so the points spread over the axis instead of piling up on it.
    const double slot = plotWidth >= count ? double(plotWidth / count) : double(plotWidth) / count;
    const double half = plotWidth >= count ? std::floor(slot / 2) : slot / 2;
    // Turns an offset along the axis into a pixel column by truncating it.
    const auto at = [x0](double x) { return x0 + static_cast<int>(x); };

    // A label that would run into the one before it is left out, so that dates stay readable however
    // narrow the chart.
    int labelsEnd = std::numeric_limits<int>::min();
    // Tick j sits at the middle of slot j: with a slot of 57 and half 28, the first tick is at x0
    // + 29.
    for (int j = 1; j <= count; ++j) {
        const int x = at(slot * j - half);
        painter.drawLine(x, y0 - s, x, y0 + s);
        const QString& label = shown[j - 1]->label;
        const int width = metrics.horizontalAdvance(label);
        // labelsEnd is the right edge of the last drawn label plus one average character. An empty
        // or skipped label still gets its tick but leaves labelsEnd unchanged.
        if (label.isEmpty() || x - width / 2 <= labelsEnd)
            continue;
        painter.drawText(x - width / 2, y0 + s + 1 + metrics.ascent(), label);
        labelsEnd = x - width / 2 + width + metrics.averageCharWidth();
    }

    // Maps a value so that the largest one reaches the top of the plot: with a plot height of 200
    // and a largest value of 50, a value of 20 is drawn 80 pixels high.
    const auto scaled = [&](double value) { return value * plotHeight / largest; };
    if (m_style == eBars) {
        // Bars take 80% of a slot, truncated: a slot of 57 gives 45. A lone bar takes the whole
        // slot. A fractional slot under 1.25 truncates to 0, which max(1, …) below widens to one
        // pixel.
        const double barWidth = count > 1 ? std::trunc(slot * 0.8) : slot;
        const QColor barColour = palette().color(QPalette::Active, QPalette::Highlight);
        painter.setPen(barColour);
        painter.setBrush(barColour);
        for (int j = 0; j < count; ++j) {
            const int left = at((slot - barWidth) + j * slot);
            const int height = static_cast<int>(scaled(shown[j]->value));
            painter.drawRect(QRect(left, y0 - height, std::max(1, static_cast<int>(barWidth)), height));
        }
    } else {
        painter.setPen(QColor(255, 0, 0));
        painter.setBrush(Qt::NoBrush);
        QPoint previous;
        for (int j = 0; j < count; ++j) {
            // Each point sits on its slot's tick column, because (slot - half) + j * slot equals
            // slot * (j + 1) - half; the 7-by-7 circle is centred on it.
            const QPoint point(at((slot - half) + j * slot), y0 - static_cast<int>(scaled(shown[j]->value)));
            painter.drawEllipse(QRect(point.x() - 3, point.y() - 3, 7, 7));
            if (j > 0)
                painter.drawLine(previous.x() + 2, previous.y() - 1, point.x() - 3, point.y() - 1);
            previous = point;
        }
    }
    // This is the one restore for the normal path, matching the save after the background fill.
    painter.restore();
}
