/*
 * Edits a profile's details page: Load fills the fields from a CProfile, OnKillActive and
 * OnConfirm check them, and Save writes them back. Between Load and Save the height is kept in
 * m_height, in inches. The fields show it in feet and inches or in centimetres, and ReadHeight
 * rebuilds m_height from them only after a user edit. The name check asks the data layer whether
 * any profile other than m_profileId already has the name.
 */
#include "DlgProfile.h"

#include "DialogContext.h"
#include "Format.h"
#include "IntegerCheck.h"
#include "MessageBox.h"
#include "SoftKeyDialog.h"
#include "TextLimits.h"
#include "UpDown.h"

#include <Profile.h>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// The combo box is editable, so text outside this list can also be entered.
const char* const kBloodTypes[] = {"<Unsure>", "O+", "A+", "B+", "AB+", "O-", "A-", "B-", "AB-"};

} // namespace

CDlgProfile::CDlgProfile(CDialogContext& context, QWidget* parent)
    : CPropertyPage(tr("Details"), parent), m_context(context), m_name(new QLineEdit(this)),
      m_birthYear(new CUpDown(kMinBirthYear, kMaxBirthYear, this)), m_gender(new QComboBox(this)),
      m_bloodType(new QComboBox(this)), m_heightFields{CIntegerCheck::NewField(this),
                                                       CIntegerCheck::NewField(this)},
      m_heightUnits{new QLabel(this), new QLabel(tr("in"), this)}
{
    m_gender->addItems({tr("Male"), tr("Female")});
    m_bloodType->setEditable(true);
    // Typed blood types are not added to the list, but Save still reads the typed text.
    m_bloodType->setInsertPolicy(QComboBox::NoInsert);
    CTextLimits::Limit(*m_name);
    CTextLimits::Limit(*m_bloodType->lineEdit());
    for (const char* type : kBloodTypes)
        m_bloodType->addItem(QString::fromLatin1(type));
    m_birthYear->setMaximumWidth(96);

    auto* height = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        height->addWidget(m_heightFields[i]);
        height->addWidget(m_heightUnits[i]);
        // Only user edits set the flag: textEdited is not emitted by setText, so ShowHeight
        // filling the fields does not count as an edit.
        connect(m_heightFields[i], &QLineEdit::textEdited, this, [this] { m_heightEdited = true; });
    }
    height->addStretch(1);

    auto* grid = new QGridLayout(this);
    const int margin = CSoftKeyDialog::SideMargin(this);
    grid->setContentsMargins(margin, margin, margin, margin);
    grid->addWidget(new QLabel(tr("Name:"), this), 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(new QLabel(tr("Birth year:"), this), 1, 0);
    grid->addWidget(m_birthYear, 1, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(tr("Gender:"), this), 2, 0);
    grid->addWidget(m_gender, 2, 1);
    grid->addWidget(new QLabel(tr("Blood type:"), this), 3, 0);
    grid->addWidget(m_bloodType, 3, 1);
    grid->addWidget(new QLabel(tr("Height:"), this), 4, 0);
    grid->addLayout(height, 4, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(5, 1);
}

QLineEdit* CDlgProfile::GetHeightField(int index) const
{
    return m_heightFields[index];
}

QLabel* CDlgProfile::GetHeightUnit(int index) const
{
    return m_heightUnits[index];
}

void CDlgProfile::Load(const CProfile& profile)
{
    m_profileId = profile.GetID();
    m_name->setText(QString::fromWCharArray(profile.GetDescription()));
    m_birthYear->setValue(profile.GetBirthYear());
    m_gender->setCurrentIndex(profile.GetGender() == CProfile::eGenderFemale ? 1 : 0);
    m_bloodType->setCurrentText(QString::fromWCharArray(profile.GetBloodType()));
    m_height = profile.GetHeight();
    // The unit choice is read on each Load, so it follows the current settings.
    m_metric = m_context.GetSettings().GetUseMetricUnits() != 0;
    m_heightUnits[0]->setText(CFormat::LengthUnit(m_context.GetSettings()));
    ShowHeight();
}

void CDlgProfile::ShowHeight()
{
    if (m_metric) {
        // Inches to whole centimetres, rounded: 70 in gives 70 * 2.54 + 0.5 = 178.3, shown as 178.
        m_heightFields[0]->setText(QString::number(static_cast<int>(m_height * 2.54 + 0.5)));
    } else {
        // Feet and inches are both truncated: 70.6 in shows 5 ft and 70 % 12 = 10 in, and the
        // fraction is dropped.
        m_heightFields[0]->setText(QString::number(static_cast<int>(m_height * (1.0 / 12))));
        m_heightFields[1]->setText(QString::number(static_cast<int>(m_height) % 12));
    }
    // In metric the inches field and its label are hidden.
    m_heightFields[1]->setVisible(!m_metric);
    m_heightUnits[1]->setVisible(!m_metric);
    // Filling the fields does not count as an edit.
    m_heightEdited = false;
}

bool CDlgProfile::OnKillActive()
{
    int year = 0;
    // This only validates. The parsed year is not kept; Save reads the spin box's value.
    if (!CIntegerCheck::ReadInRange(*m_birthYear, m_birthYear->text(), kMinBirthYear, kMaxBirthYear, year))
        return false;
    return ReadHeight();
}

bool CDlgProfile::ReadHeight()
{
    int first = 0;
    int inches = 0;
    if (!CIntegerCheck::ReadInRange(*m_heightFields[0], m_heightFields[0]->text(), 0, kMaxHeightField, first))
        return false;
    // The inches field is checked only when units are not metric, since it is hidden in metric.
    if (!m_metric &&
        !CIntegerCheck::ReadInRange(*m_heightFields[1], m_heightFields[1]->text(), 0, kMaxInches, inches))
        return false;
    // Rebuilt only when the user changed it: feet and inches, or centimetres, are coarser than the
    // stored inches, and each save would otherwise lose the difference.
    if (m_heightEdited)
        m_height = m_metric ? first * kInchesPerCentimetre : static_cast<float>(first * 12 + inches);
    return true;
}

bool CDlgProfile::OnConfirm()
{
    // The page checks run first, so a bad year or height is reported before any problem with the
    // name.
    return OnKillActive() && CheckName();
}

bool CDlgProfile::CheckName()
{
    // Blanks around a name are never meant: "Alice " beside "Alice" would be two profiles that look alike.
    const QString name = m_name->text().trimmed();
    // The trimmed name is written back into the field so the user sees what will be saved.
    m_name->setText(name);
    QString problem;
    // A name that is empty after trimming counts as missing. The uniqueness test excludes this
    // profile's own ID, so keeping an unchanged name passes.
    if (name.isEmpty())
        problem = tr("A name is required.");
    else if (m_context.GetDataLayer().DoesNameExist(name.toUtf8().constData(), m_profileId))
        problem = tr("A unique name is required.");
    if (problem.isEmpty())
        return true;
    // Warns and moves focus back to the name so it can be corrected.
    CMessageBox::ShowWarning(this, problem);
    m_name->setFocus();
    return false;
}

void CDlgProfile::Save(CProfile& profile) const
{
    // Trimmed again, so Save stores the same name CheckName approved even when it is called
    // without that check.
    profile.SetDescription(m_name->text().trimmed().toStdWString().c_str());
    profile.SetBirthYear(m_birthYear->value());
    profile.SetGender(m_gender->currentIndex() == 1 ? CProfile::eGenderFemale : CProfile::eGenderMale);
    profile.SetBloodType(m_bloodType->currentText().toStdWString().c_str());
    // m_height still holds the loaded height unless ReadHeight rebuilt it after an edit.
    profile.SetHeight(m_height);
}
