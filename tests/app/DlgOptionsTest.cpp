/*
 * Checks that CDlgOptions mirrors the CAppSettings of a test app into its radio buttons and check
 * boxes. It also checks that only the Done soft key writes the changed choices back to the
 * settings and to the current user's registry key. Each case builds its own CTestApp, so the
 * settings start from their defaults. The Stored helper reads the registry directly to tell a
 * saved value from one that was never written.
 */
#include "TestApp.h"

#include <DlgOptions.h>
#include <SoftKeyBar.h>

#include <Registry.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

uint32_t Stored(const char* name)
{
    // Falls back to 99, a value the tests never set, when the registry holds no such value, so the
    // cancel case can prove nothing was written.
    return platform::Registry::QueryDword(platform::RegRoot::CurrentUser, CAppSettings::kKey, name)
        .value_or(99);
}

} // namespace

class DlgOptionsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { CTestApp::InitEnvironment(); }

    void showsTheSettings();
    void doneStoresAndSaves();
    void cancelChangesNothing();
};

void DlgOptionsTest::showsTheSettings()
{
    CTestApp app;
    CAppSettings& settings = app->GetSettings();
    settings.SetUseMetricUnits(1);
    settings.SetMealInstantEdit(0);
    settings.SetAutoCalcWWPoints(1);
    settings.SetGraphStyle(1);
    CDlgOptions dialog(app->GetBoldFont(), settings);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Options"));
    // Units are shown as a Yes/No pair of radio buttons; a setting of 1 checks Yes and leaves No
    // unchecked.
    QVERIFY(dialog.GetMetricYes()->isChecked());
    QVERIFY(!dialog.GetMetricNo()->isChecked());
    QVERIFY(!dialog.GetMealInstantEdit()->isChecked());
    QVERIFY(dialog.GetAutoCalcPoints()->isChecked());
    QVERIFY(dialog.GetGraphBar()->isChecked());
    QCOMPARE(dialog.GetMealInstantEdit()->text(),
             QStringLiteral("Edit serving and quantity after entering meals"));
    QCOMPARE(dialog.GetAutoCalcPoints()->text(),
             QStringLiteral("Automatically calculate &Weight Watchers (tm) points for meals"));
    QStringList labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        labels << label->text();
    QVERIFY(labels.contains(QStringLiteral("Use metric units:")));
    QVERIFY(labels.contains(QStringLiteral("Default graph style:")));
    QCOMPARE(dialog.SoftKeys()->Left()->text(), QStringLiteral("Done"));
    QCOMPARE(dialog.SoftKeys()->Right()->text(), QStringLiteral("Cancel"));
}

void DlgOptionsTest::doneStoresAndSaves()
{
    CTestApp app;
    CAppSettings& settings = app->GetSettings();
    CDlgOptions dialog(app->GetBoldFont(), settings);
    // A fresh app gives the defaults: imperial units, instant meal editing on and line graphs.
    QVERIFY(dialog.GetMetricNo()->isChecked());
    QVERIFY(dialog.GetMealInstantEdit()->isChecked());
    QVERIFY(dialog.GetGraphLine()->isChecked());
    dialog.GetMetricYes()->click();
    dialog.GetMealInstantEdit()->click();
    dialog.GetAutoCalcPoints()->click();
    dialog.GetGraphBar()->click();
    // The two pairs are separate groups.
    QVERIFY(dialog.GetMetricYes()->isChecked());

    // The left soft key is Done: it accepts the dialog, updates the settings object and writes
    // each of the four values to the registry.
    dialog.SoftKeys()->Left()->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(settings.GetUseMetricUnits(), 1);
    QCOMPARE(settings.GetMealInstantEdit(), 0);
    QCOMPARE(settings.GetAutoCalcWWPoints(), 1);
    QCOMPARE(settings.GetGraphStyle(), 1);
    QCOMPARE(Stored("UseMetricUnits"), 1u);
    QCOMPARE(Stored("MealInstantEdit"), 0u);
    QCOMPARE(Stored("AutoCalcWWPoints"), 1u);
    QCOMPARE(Stored("GraphStyle"), 1u);
}

void DlgOptionsTest::cancelChangesNothing()
{
    CTestApp app;
    CAppSettings& settings = app->GetSettings();
    CDlgOptions dialog(app->GetBoldFont(), settings);
    dialog.GetMetricYes()->click();
    dialog.GetGraphBar()->click();
    // The right soft key is Cancel; the two clicks above must reach neither the settings object
    // nor the registry.
    dialog.SoftKeys()->Right()->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(settings.GetUseMetricUnits(), 0);
    QCOMPARE(settings.GetGraphStyle(), 0);
    QCOMPARE(Stored("UseMetricUnits"), 99u);
}

QTEST_MAIN(DlgOptionsTest)
#include "DlgOptionsTest.moc"
