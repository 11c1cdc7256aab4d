#pragma once

#include <QDialog>

class CHeaderBand;
class CSoftKeyBar;

// The shape of every modal dialog: a header band with the caption, the dialog's own controls, and the
// soft keys "Done" and "Cancel". "Done" runs OnDone, which validates and stores; the dialog closes only
// when that succeeds. Tests call Confirm() instead of pressing the key.
class CSoftKeyDialog : public QDialog
{
    Q_OBJECT

public:
    CSoftKeyDialog(const QFont& boldFont, const QString& caption, QWidget* parent = nullptr);

    // "Done": true when the dialog accepted.
    bool Confirm();
    // "Cancel".
    void Cancel() { reject(); }

    CSoftKeyBar* SoftKeys() const { return m_softKeys; }
    CHeaderBand* Header() const { return m_header; }

    // The side margin of stretched controls: (7 * dpi + 48) / 96 pixels.
    static int SideMargin(const QWidget* widget);

protected:
    // The widget that holds the dialog's own controls; give it a layout.
    QWidget* Content() const { return m_content; }
    // Validates and stores what the dialog edits; false keeps it open.
    virtual bool OnDone() { return true; }

private:
    CHeaderBand* m_header;
    QWidget* m_content;
    CSoftKeyBar* m_softKeys;
};
