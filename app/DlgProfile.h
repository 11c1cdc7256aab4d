#pragma once

#include "PropertyPage.h"
#include "RecordPage.h"

#include <Profile.h>

class CDialogContext;
class CUpDown;
class QComboBox;
class QLabel;
class QLineEdit;

// The "Details" page of a profile: name, birth year, gender, blood type and height. Heights are kept
// in inches and shown in feet and inches, or in centimetres with metric units.
class CDlgProfile : public CPropertyPage, public IRecordPage<CProfile>
{
    Q_OBJECT

public:
    static constexpr int kMinBirthYear = 1900;
    static constexpr int kMaxBirthYear = 2020;
    static constexpr int kMaxHeightField = 300;
    static constexpr int kMaxInches = 12;
    static constexpr float kInchesPerCentimetre = 0.3937008f;

    explicit CDlgProfile(CDialogContext& context, QWidget* parent = nullptr);

    void Load(const CProfile& profile) override;
    void Save(CProfile& profile) const override;
    // Birth year and height ranges; the height is taken from the fields when they were edited.
    bool OnKillActive() override;
    // Also a name, and one that no other profile has.
    bool OnConfirm() override;

    float GetHeight() const { return m_height; }

    QLineEdit* GetNameField() const { return m_name; }
    CUpDown* GetBirthYearField() const { return m_birthYear; }
    QComboBox* GetGenderList() const { return m_gender; }
    QComboBox* GetBloodTypeList() const { return m_bloodType; }
    // 0: feet or centimetres; 1: inches.
    QLineEdit* GetHeightField(int index) const;
    QLabel* GetHeightUnit(int index) const;

private:
    void ShowHeight();
    bool ReadHeight();
    bool CheckName();

    CDialogContext& m_context;
    bool m_metric = false;
    int m_profileId = 0;
    float m_height = 0;
    bool m_heightEdited = false;
    QLineEdit* m_name;
    CUpDown* m_birthYear;
    QComboBox* m_gender;
    QComboBox* m_bloodType;
    QLineEdit* m_heightFields[2];
    QLabel* m_heightUnits[2];
};
