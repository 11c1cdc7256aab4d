#pragma once

#include <QWidget>

class QVBoxLayout;

// The band at the top of every dialog and form: its caption in the bold font over a filled band, and
// a line under it where the content starts. Sizes follow the screen's resolution as on the handheld:
// the band is 1.5 caption heights tall, the caption starts (dpi + 6) * 8 / 96 pixels in, and the line is
// (dpi + 48) / 96 pixels wide.
class CHeaderBand : public QWidget
{
    Q_OBJECT

public:
    enum Style
    {
        // Window-coloured band, caption in the active-caption colour.
        eDialog,
        // Button-face band, caption in the window-text colour.
        eProfileManager,
        // No band; the caption in the active-caption colour and the line under a row of controls
        // (SetRow), as the daily summary has it.
        eSummary,
    };

    CHeaderBand(const QFont& boldFont, Style style, QWidget* parent = nullptr);

    void SetCaption(const QString& caption);
    QString GetCaption() const { return m_caption; }
    // A row of controls between the caption and the line (eSummary), with the side margin of the
    // content under it, so that the row's controls line up with it.
    void SetRow(QWidget* row, int sideMargin);

    int BandHeight() const;
    int LineWidth() const;
    int CaptionMargin() const;
    // The width that shows the whole caption; a narrower band elides it.
    int CaptionWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void UpdateMargins();

    QFont m_boldFont;
    Style m_style;
    QString m_caption;
    QVBoxLayout* m_layout;
    int m_rowMargin = 0;
};
