#pragma once

#include <QDialog>
#include <QPoint>

class QLineEdit;
class QProgressBar;

// "Database Update": which table an upgrade is rebuilding and how far it has got. It cannot be closed
// while the upgrade runs, and it can be dragged by its body out of the way.
class CDlgDBUpdateProgress : public QDialog
{
    Q_OBJECT

public:
    explicit CDlgDBUpdateProgress(QWidget* parent = nullptr);

    void SetTableName(const QString& table);
    // 0 to 100.
    void SetProgress(int percent);
    QString GetTableName() const;
    int GetProgress() const;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void PlaceOverParent();

    QLineEdit* m_table;
    QProgressBar* m_progress;
    QPoint m_dragOffset;
};
