#include "DlgDBUpdateProgress.h"

#include "Placement.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScreen>

namespace {

// The dialog spans its window less this much on each side, and the bar spans the dialog likewise.
constexpr int kEdge = 5;

} // namespace

CDlgDBUpdateProgress::CDlgDBUpdateProgress(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_table(new QLineEdit(this)), m_progress(new QProgressBar(this))
{
    setWindowTitle(tr("Database Update"));
    m_table->setReadOnly(true);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(kEdge, 8, kEdge, 8);
    layout->addWidget(new QLabel(tr("Table:"), this), 0, 0);
    layout->addWidget(m_table, 0, 1);
    layout->addWidget(m_progress, 1, 0, 1, 2);
}

void CDlgDBUpdateProgress::SetTableName(const QString& table)
{
    m_table->setText(table);
}

void CDlgDBUpdateProgress::SetProgress(int percent)
{
    m_progress->setValue(percent);
}

QString CDlgDBUpdateProgress::GetTableName() const
{
    return m_table->text();
}

int CDlgDBUpdateProgress::GetProgress() const
{
    return m_progress->value();
}

void CDlgDBUpdateProgress::reject()
{
    // Escape must not leave the upgrade without its dialog.
}

void CDlgDBUpdateProgress::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

void CDlgDBUpdateProgress::showEvent(QShowEvent* event)
{
    PlaceOverParent();
    QDialog::showEvent(event);
}

void CDlgDBUpdateProgress::PlaceOverParent()
{
    // The handheld's dialog spanned the screen; ours spans the program's window, or where that window
    // will be when it is not shown yet.
    const QRect area = CPlacement::AnchorOf(parentWidget());
    const int height = sizeHint().height();
    setGeometry(area.left() + kEdge, area.top() + (area.height() - height) / 2, area.width() - 2 * kEdge,
                height);
}

void CDlgDBUpdateProgress::mousePressEvent(QMouseEvent* event)
{
    m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
    QDialog::mousePressEvent(event);
}

void CDlgDBUpdateProgress::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        move(event->globalPosition().toPoint() - m_dragOffset);
    QDialog::mouseMoveEvent(event);
}
