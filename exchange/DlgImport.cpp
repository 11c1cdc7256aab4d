/*
 * Lets the user pick one of three CSV layouts (food intake, exercise log, journal) and whether
 * duplicates are ignored. The left key then asks for a file, reads it whole and passes the bytes
 * to CCsvImport for the open profile. The import runs under a wait cursor with a window-modal
 * progress dialog, which the importer's callback drives. The result's status chooses the message.
 * Only a full import returns true and closes the dialog; a non-text file, a header that does not
 * match the layout or a refused record returns false.
 */
#include "DlgImport.h"

#include "CsvImport.h"
#include "DialogContext.h"
#include "FileDialog.h"
#include "Format.h"
#include "MessageBox.h"
#include "SoftKeyBar.h"
#include "WaitCursor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CDlgImport::CDlgImport(CDialogContext& context, QWidget* parent)
    : CSoftKeyDialog(context.GetBoldFont(), tr("Import from Vitaplan 2.5"), parent),
      m_context(context), m_layouts{new QRadioButton(tr("Daily food intake"), this),
                                    new QRadioButton(tr("Daily exercise log"), this),
                                    new QRadioButton(tr("Daily journal"), this)},
      m_ignoreDuplicates(new QCheckBox(tr("Ignore duplicate data"), this))
{
    SoftKeys()->Left()->setText(tr("Select File "));
    auto* layout = new QVBoxLayout(Content());
    const int margin = SideMargin(this);
    layout->setContentsMargins(margin, margin, margin, margin);
    auto* text = new QLabel(tr("Import data you exported into a *.csv file from Vitaplan 2.5"), this);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* group = new QButtonGroup(this);
    for (QRadioButton* button : m_layouts) {
        group->addButton(button);
        layout->addWidget(button);
    }
    // Checking the first button up front means the exclusive group starts with a selection, so
    // SelectedLayout normally finds one.
    m_layouts[0]->setChecked(true);
    layout->addWidget(m_ignoreDuplicates);
    layout->addStretch(1);
}

int CDlgImport::SelectedLayout() const
{
    // The index follows the order of m_layouts, and Import casts it to the importer's layout and
    // uses it to pick a header message. 0 is the fallback when no button is checked.
    for (int i = 0; i < 3; ++i) {
        if (m_layouts[i]->isChecked())
            return i;
    }
    return 0;
}

bool CDlgImport::OnDone()
{
    const QString path =
        CFileDialog::GetOpenFileName(this, windowTitle(), tr("Comma Separated Values (*.csv)"));
    // An empty path is taken as no file chosen; returning false leaves this dialog open.
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        CMessageBox::ShowError(this, tr("An error has occured opening the file."));
        return false;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    return Import(SelectedLayout(), bytes);
}

bool CDlgImport::Import(int layout, const QByteArray& bytes)
{
    CCsvImport import(m_context.GetDataLayer(), m_context.GetOpenProfileId(), m_ignoreDuplicates->isChecked(),
                      m_context.GetSettings().GetAutoCalcWWPoints() != 0);
    CCsvImport::Result result;
    {
        CWaitCursor wait;
        // Shown only when the import takes a while.
        QProgressDialog progress(tr("Importing records..."), QString(), 0, 100, this);
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(500);
        result = import.Run(
            static_cast<CCsvImport::Layout>(layout), bytes, [&progress](qsizetype done, qsizetype total) {
                // Percent done, with total clamped to at least 1 so an empty input cannot divide
                // by zero. Example: 300 of 1200 gives 25.
                progress.setValue(static_cast<int>(done * 100 / std::max<qsizetype>(total, 1)));
            });
    }
    switch (result.status) {
    case CCsvImport::Imported:
        CMessageBox::ShowInformation(this, tr("Your data has been imported successfully!"));
        return true;
    case CCsvImport::NotText:
        CMessageBox::ShowError(this, tr("This file is not a text file. Nothing was imported."));
        return false;
    case CCsvImport::BadHeader: {
        // Indexed by layout, so this order must match the radio buttons: food intake, exercise
        // log, journal.
        const QString messages[] = {tr("This is file does not contain a valid Food Intake Log"),
                                    tr("This is file does not contain a valid Exercise Log"),
                                    tr("This is file does not contain a valid Health Journal")};
        CMessageBox::ShowError(this, messages[layout]);
        return false;
    }
    case CCsvImport::Refused:
        break;
    }
    // Only Refused reaches this point. The record count and line are added only when the importer
    // reported a line above 0; otherwise the general sentence stands alone.
    QString text = tr("Partial Import: There was an error saving to the database");
    if (result.line > 0)
        text += u'\n' + tr("%1 records were imported; the record on line %2 was refused.")
                            .arg(result.records)
                            .arg(result.line);
    CMessageBox::ShowError(this, text);
    return false;
}
