/*
 * A header band with a bold caption and a line along its bottom edge. An optional row widget sits
 * in a layout whose top margin is the band's height. UpdateMargins recomputes the margins and
 * height when a row is set or the screen or style changes: without a row the height is fixed at
 * band plus line, and with one it follows the layout. paintEvent fills the band according to its
 * style, elides the caption to fit and draws the line.
 */
#include "HeaderBand.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QVBoxLayout>

CHeaderBand::CHeaderBand(const QFont& boldFont, Style style, QWidget* parent)
    : QWidget(parent), m_boldFont(boldFont), m_style(style), m_layout(new QVBoxLayout(this))
{
    m_layout->setSpacing(0);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    UpdateMargins();
}

void CHeaderBand::SetCaption(const QString& caption)
{
    m_caption = caption;
    update();
}

void CHeaderBand::SetRow(QWidget* row, int sideMargin)
{
    m_rowMargin = sideMargin;
    m_layout->addWidget(row);
    UpdateMargins();
}

int CHeaderBand::BandHeight() const
{
    // One and a half bold lines: a line height of 16 gives a band 24 pixels high.
    return QFontMetrics(m_boldFont, this).height() * 3 / 2;
}

int CHeaderBand::LineWidth() const
{
    // The thickness rounds at one and a half: 1 pixel at 96 dpi, 2 at 144 dpi, since (144 + 48) /
    // 96 = 2.
    return std::max(1, (logicalDpiY() + 48) / 96);
}

int CHeaderBand::CaptionMargin() const
{
    // 8 pixels at 96 dpi, 12 at 144 dpi, since 150 * 8 / 96 truncates 12.5.
    return (logicalDpiY() + 6) * 8 / 96;
}

void CHeaderBand::UpdateMargins()
{
    // The row (if any) sits between the band and the line.
    const int bottomGap = m_layout->count() ? LineWidth() + 2 : LineWidth();
    m_layout->setContentsMargins(m_rowMargin, BandHeight(), m_rowMargin, bottomGap);
    if (m_layout->count()) {
        // This undoes the fixed height set while the band had no row, so the layout can size the
        // widget.
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        setFixedHeight(BandHeight() + LineWidth());
    }
}

void CHeaderBand::changeEvent(QEvent* event)
{
    // Every size here depends on the screen's DPI or the fonts, so a move to another screen or a
    // new style must recompute them.
    if (event->type() == QEvent::ScreenChangeInternal || event->type() == QEvent::StyleChange)
        UpdateMargins();
    QWidget::changeEvent(event);
}

int CHeaderBand::CaptionWidth() const
{
    return QFontMetrics(m_boldFont, this).horizontalAdvance(m_caption) + 2 * CaptionMargin();
}

void CHeaderBand::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& colours = palette();
    const QRect band(0, 0, width(), BandHeight());
    // Any other style leaves the band unfilled.
    if (m_style == eDialog)
        painter.fillRect(band, colours.color(QPalette::Window));
    else if (m_style == eProfileManager)
        painter.fillRect(band, colours.color(QPalette::Button));

    const QColor captionColour =
        m_style == eProfileManager ? colours.color(QPalette::WindowText) : colours.color(QPalette::Highlight);
    painter.setPen(captionColour);
    painter.setFont(m_boldFont);
    const QRect textRect = band.adjusted(CaptionMargin(), 0, -CaptionMargin(), 0);
    const QString shown =
        QFontMetrics(m_boldFont, this).elidedText(m_caption, Qt::ElideRight, textRect.width());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);

    // The line spans the full width, LineWidth pixels thick, at the very bottom, in the text
    // colour.
    painter.fillRect(QRect(0, height() - LineWidth(), width(), LineWidth()),
                     colours.color(QPalette::WindowText));
}
