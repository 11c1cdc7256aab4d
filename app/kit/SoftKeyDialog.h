#pragma once

#include <QDialog>

class CHeaderBand;
class CSoftKeyBar;

// The shape of every modal dialog: a header band with the caption, the dialog's own controls, and the
// soft keys "Done" and "Cancel". "Done" runs OnDone, which validates and stores; the dialog closes only
// when that succeeds. Tests call Confirm() instead of pressing the key.
//
// What every dialog inherits when it opens: a size that shows all its controls, centred on its parent
// (or on where the main window will be), the focus in its first field, and Tab running through the
// fields top to bottom, then "Done", then "Cancel". Enter confirms unless the focused control has an
// Enter of its own (a list opens its row, a text box starts a new line, a push button presses itself);
// Escape cancels; Space never presses a soft key.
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
    // The size the dialog opens at; by default what its layout asks for.
    virtual QSize OpeningSize() const;
    // Where the first field is looked for when the dialog opens.
    virtual QWidget* FocusRoot() const { return m_content; }

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PrvOpen();

    CHeaderBand* m_header;
    QWidget* m_content;
    CSoftKeyBar* m_softKeys;
    bool m_opened = false;
};
