#pragma once

#include <QString>
#include <QWidget>

#include <vector>

// One value of a chart with the text under its tick (often empty, so that labels do not crowd).
struct SChartPoint
{
    QString label;
    double value = 0;
};

// A chart of labelled values under a title, with a caption on each axis, drawn as a red line with
// circled points or as bars in the active-caption colour. Sizes follow the screen's dots per inch.
// Paint draws onto any device, so the chart can be rendered into an image as well as shown.
class CChartCtrl : public QWidget
{
    Q_OBJECT

public:
    enum Style
    {
        eLines = 0,
        eBars = 1,
    };

    explicit CChartCtrl(QWidget* parent = nullptr);

    void ClearPoints() { m_points.clear(); }
    void AddPoint(const QString& label, double value) { m_points.push_back({label, value}); }
    void SetPoints(std::vector<SChartPoint> points) { m_points = std::move(points); }
    const std::vector<SChartPoint>& GetPoints() const { return m_points; }

    void SetStyle(Style style) { m_style = style; }
    Style GetStyle() const { return m_style; }
    void SetTitle(const QString& title) { m_title = title; }
    const QString& GetTitle() const { return m_title; }
    void SetXCaption(const QString& caption) { m_xCaption = caption; }
    const QString& GetXCaption() const { return m_xCaption; }
    void SetYCaption(const QString& caption) { m_yCaption = caption; }
    const QString& GetYCaption() const { return m_yCaption; }

    // Draws the chart into the rectangle of the painter's device; nothing without points.
    void Paint(QPainter& painter, const QRect& client) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<SChartPoint> m_points;
    Style m_style = eLines;
    QString m_title;
    QString m_xCaption;
    QString m_yCaption;
};
