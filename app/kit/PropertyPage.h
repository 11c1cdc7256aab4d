#pragma once

#include <QWidget>

// One tab of a property sheet. A page copies a record's fields into its controls (a Load of its own),
// checks them (below) and copies them back (a Save of its own); the sheet calls the checks.
class CPropertyPage : public QWidget
{
    Q_OBJECT

public:
    explicit CPropertyPage(const QString& title, QWidget* parent = nullptr);

    QString GetTitle() const { return m_title; }

    // Checks the page when the user leaves it; a false answer (after telling the user why) keeps the
    // page open.
    virtual bool OnKillActive() { return true; }
    // Checks the page on "Done"; by default the same as leaving it.
    virtual bool OnConfirm() { return OnKillActive(); }

private:
    QString m_title;
};
