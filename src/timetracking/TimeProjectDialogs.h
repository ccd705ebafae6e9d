#pragma once

#include <QDialog>
#include <QList>
#include <QPair>

#include "timetracking/TimeRecords.h"

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

// The time dialogs only collect input; the window hands their results to TimeTrackingManager.

// Creates a time project, or edits one after setProject(). Scope, profile and app are fixed once a
// project exists, so edit mode hides them.
class TimeTrackingDialog : public QDialog
{
    Q_OBJECT

public:
    using Choice = QPair<QString, QString>; // (id, display text)

    explicit TimeTrackingDialog(QWidget *parent = nullptr);

    void setProfiles(const QList<Choice> &profiles);
    void setApps(const QList<Choice> &apps);
    void setProject(const TimeProject &project);

    QString projectName() const;
    QString projectDescription() const;
    ProjectScope projectScope() const;
    QString profileId() const;
    QString appId() const;
    int checkInMinutes() const;

private:
    void updateScopeVisibility();

    QLabel *m_heading = nullptr;
    QLineEdit *m_nameEdit = nullptr;
    QPlainTextEdit *m_descriptionEdit = nullptr;
    QComboBox *m_scopeCombo = nullptr;
    QComboBox *m_profileCombo = nullptr;
    QComboBox *m_appCombo = nullptr;
    QWidget *m_scopeField = nullptr;
    QWidget *m_profileField = nullptr;
    QWidget *m_appField = nullptr;
    QFormLayout *m_form = nullptr;
    QSpinBox *m_hoursSpin = nullptr;
    QSpinBox *m_minutesSpin = nullptr;
    QString m_editedName; // empty in create mode
    // Enabled while there is a name to save.
    QPushButton *m_saveButton = nullptr;
};

// Time worked by hand against one project. Add stays disabled while the total is 0.
class AddTimeDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AddTimeDialog(const QString &projectName, QWidget *parent = nullptr);

    qint64 totalSeconds() const;
    QString note() const;

private:
    QSpinBox *m_hoursSpin = nullptr;
    QSpinBox *m_minutesSpin = nullptr;
    QLineEdit *m_noteEdit = nullptr;
};

// Every project, archived ones included, with a check box that shows or hides it in the panel.
class ManageProjectsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ManageProjectsDialog(const QList<TimeProject> &projects, QWidget *parent = nullptr);

    static QString formatDuration(qint64 seconds);

signals:
    // At every toggle, not when the dialog closes: the store acts at once.
    void projectVisibilityChanged(const QString &projectId, bool visible);
};
