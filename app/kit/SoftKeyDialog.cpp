#include "SoftKeyDialog.h"

#include "HeaderBand.h"
#include "Placement.h"
#include "SoftKeyBar.h"
#include "TabOrder.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Controls whose Enter does something of its own, which must not also confirm the dialog.
bool HasOwnEnter(const QWidget* focus)
{
    return qobject_cast<const QAbstractItemView*>(focus) || qobject_cast<const QPlainTextEdit*>(focus) ||
           qobject_cast<const QTextEdit*>(focus);
}

} // namespace

CSoftKeyDialog::CSoftKeyDialog(const QFont& boldFont, const QString& caption, QWidget* parent)
    : QDialog(parent), m_header(new CHeaderBand(boldFont, CHeaderBand::eDialog, this)),
      m_content(new QWidget(this)), m_softKeys(new CSoftKeyBar(tr("Done"), tr("Cancel"), this))
{
    setWindowTitle(caption);
    m_header->SetCaption(caption);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_header);
    layout->addWidget(m_content, 1);
    layout->addWidget(m_softKeys);
    m_softKeys->Left()->setDefault(true);
    for (QPushButton* key : {m_softKeys->Left(), m_softKeys->Right()})
        key->installEventFilter(this);
    connect(m_softKeys, &CSoftKeyBar::LeftPressed, this, &CSoftKeyDialog::Confirm);
    connect(m_softKeys, &CSoftKeyBar::RightPressed, this, &CSoftKeyDialog::Cancel);
}

bool CSoftKeyDialog::Confirm()
{
    if (!OnDone())
        return false;
    accept();
    return true;
}

int CSoftKeyDialog::SideMargin(const QWidget* widget)
{
    return (7 * widget->logicalDpiY() + 48) / 96;
}

QSize CSoftKeyDialog::OpeningSize() const
{
    // Wide enough for the whole caption (a food's name can be long) when the screen allows it.
    return sizeHint().expandedTo(minimumSizeHint()).expandedTo(QSize(m_header->CaptionWidth(), 0));
}

void CSoftKeyDialog::showEvent(QShowEvent* event)
{
    if (!m_opened) {
        m_opened = true;
        PrvOpen();
    }
    QDialog::showEvent(event);
}

void CSoftKeyDialog::PrvOpen()
{
    // A size the caller set (a test's screenshot) is kept when it is large enough.
    const QSize chosen = testAttribute(Qt::WA_Resized) ? size() : QSize();
    resize(CPlacement::FitOnScreen(chosen.expandedTo(OpeningSize()), *this));
    CPlacement::CentreOn(*this, parentWidget());
    if (layout())
        layout()->activate();
    CTabOrder::Apply(m_content, {m_softKeys->Left(), m_softKeys->Right()});
    // A dialog that chose its field before it opened (the search text when searching is the way
    // offered) keeps it; otherwise the first input field has the focus.
    QWidget* preset = focusWidget();
    if (preset && m_content->isAncestorOf(preset) && preset->isEnabled())
        return;
    if (QWidget* first = CTabOrder::FirstInput(FocusRoot()))
        first->setFocus(Qt::TabFocusReason);
}

void CSoftKeyDialog::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QDialog::keyPressEvent(event);
        return;
    }
    event->accept();
    QWidget* focus = focusWidget();
    if (HasOwnEnter(focus))
        return;
    if (auto* button = qobject_cast<QPushButton*>(focus)) {
        button->click();
        return;
    }
    Confirm();
}

bool CSoftKeyDialog::eventFilter(QObject* watched, QEvent* event)
{
    // A soft key stands for a key of the device, not a button to tick with Space: a stray Space must
    // not confirm or cancel the dialog.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space)
        return true;
    return QDialog::eventFilter(watched, event);
}
