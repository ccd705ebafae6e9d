#include "timetracking/TimeProjectDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

#include "style/Style.h"

namespace {

QPushButton *actionButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(Style::primaryButtonStyle());
    return button;
}

QLabel *heading(const QString &text, int pixelSize, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Headings can carry a project name: never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(
        QStringLiteral("font-size: %1px; font-weight: bold; color: %2; background: transparent;")
            .arg(pixelSize)
            .arg(Style::Color::Primary));
    return label;
}

QVBoxLayout *outerLayout(QDialog *dialog)
{
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(12);
    return layout;
}

QSpinBox *spinBox(int maximum, const QString &suffix, int value, QWidget *parent)
{
    auto *spin = new QSpinBox(parent);
    spin->setRange(0, maximum);
    spin->setSuffix(suffix);
    spin->setValue(value);
    return spin;
}

// A field the scope can hide: hiding the container hides the field with its frame.
QWidget *fieldContainer(QWidget *field, QWidget *parent)
{
    auto *container = new QWidget(parent);
    auto *row = new QHBoxLayout(container);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(field);
    return container;
}

void fillCombo(QComboBox *combo, const QList<TimeTrackingDialog::Choice> &choices)
{
    combo->clear();
    for (const auto &choice : choices)
        combo->addItem(choice.second, choice.first);
}

} // namespace

TimeTrackingDialog::TimeTrackingDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Time Project"));
    setFixedSize(400, 380);
    setStyleSheet(Style::dialogStyle() + Style::comboPopupStyle() + Style::spinBoxStyle());

    auto *layout = outerLayout(this);
    m_heading = heading(tr("Create Time Project"), 16, this);
    layout->addWidget(m_heading);

    auto *form = new QFormLayout;
    form->setSpacing(8);
    m_form = form;

    m_nameEdit = new QLineEdit(this);
    m_nameEdit->setObjectName(QStringLiteral("nameEdit"));
    m_nameEdit->setPlaceholderText(tr("Project name"));
    form->addRow(tr("Name:"), m_nameEdit);

    m_descriptionEdit = new QPlainTextEdit(this);
    m_descriptionEdit->setObjectName(QStringLiteral("descriptionEdit"));
    m_descriptionEdit->setFixedHeight(60);
    m_descriptionEdit->setPlaceholderText(tr("Optional description"));
    // Tab moves on through the form rather than typing a tab into a one-line description.
    m_descriptionEdit->setTabChangesFocus(true);
    form->addRow(tr("Description:"), m_descriptionEdit);

    m_scopeCombo = new QComboBox(this);
    m_scopeCombo->addItem(tr("Global"), static_cast<int>(ProjectScope::Global));
    m_scopeCombo->addItem(tr("Profile"), static_cast<int>(ProjectScope::Profile));
    m_scopeCombo->addItem(tr("App"), static_cast<int>(ProjectScope::App));
    m_scopeCombo->setObjectName(QStringLiteral("scopeCombo"));
    Style::styleComboPopup(m_scopeCombo);
    m_scopeField = fieldContainer(m_scopeCombo, this);
    form->addRow(tr("Scope:"), m_scopeField);

    m_profileCombo = new QComboBox(this);
    m_profileCombo->setObjectName(QStringLiteral("profileCombo"));
    Style::styleComboPopup(m_profileCombo);
    m_profileField = fieldContainer(m_profileCombo, this);
    form->addRow(tr("Profile:"), m_profileField);

    m_appCombo = new QComboBox(this);
    m_appCombo->setObjectName(QStringLiteral("appCombo"));
    Style::styleComboPopup(m_appCombo);
    m_appField = fieldContainer(m_appCombo, this);
    form->addRow(tr("App:"), m_appField);

    auto *checkIn = new QWidget(this);
    auto *checkInRow = new QHBoxLayout(checkIn);
    checkInRow->setContentsMargins(0, 0, 0, 0);
    checkInRow->setSpacing(8);
    m_hoursSpin = spinBox(24, tr(" hrs"), 0, checkIn);
    m_minutesSpin = spinBox(59, tr(" min"), 15, checkIn);
    m_hoursSpin->setObjectName(QStringLiteral("hoursSpin"));
    m_minutesSpin->setObjectName(QStringLiteral("minutesSpin"));
    checkInRow->addWidget(m_hoursSpin);
    checkInRow->addWidget(m_minutesSpin);
    form->addRow(tr("Check-in:"), checkIn);

    layout->addLayout(form);
    layout->addStretch(1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = actionButton(tr("Cancel"), this);
    auto *save = actionButton(tr("Save"), this);
    m_saveButton = save;
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
    // Return saves what was typed, though Cancel comes first in the row and the focus chain.
    save->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(save);
    layout->addLayout(buttons);
    // A project needs a name: without one, Save (and Return) would close the dialog and create
    // nothing.
    connect(m_nameEdit, &QLineEdit::textChanged, this,
            [this] { m_saveButton->setEnabled(!projectName().isEmpty()); });
    save->setEnabled(false);

    connect(m_scopeCombo, &QComboBox::currentIndexChanged, this,
            &TimeTrackingDialog::updateScopeVisibility);
    updateScopeVisibility();
}

void TimeTrackingDialog::setProfiles(const QList<Choice> &profiles)
{
    fillCombo(m_profileCombo, profiles);
}

void TimeTrackingDialog::setApps(const QList<Choice> &apps)
{
    fillCombo(m_appCombo, apps);
}

void TimeTrackingDialog::setProject(const TimeProject &project)
{
    setWindowTitle(tr("Edit Time Tracking Project"));
    m_heading->setText(tr("Edit Time Tracking Project"));
    m_editedName = project.name;
    m_nameEdit->setText(project.name);
    m_nameEdit->setReadOnly(true);
    m_nameEdit->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; "
                                             "color: %1; font-size: 13px; padding: 6px; }")
                                  .arg(Style::Color::Primary));
    m_descriptionEdit->setPlainText(project.description);
    m_hoursSpin->setValue(project.checkInMinutes / 60);
    m_minutesSpin->setValue(project.checkInMinutes % 60);
    // Whole rows, so no label stays beside a hidden field.
    m_form->setRowVisible(m_scopeField, false);
    m_form->setRowVisible(m_profileField, false);
    m_form->setRowVisible(m_appField, false);
    m_saveButton->setEnabled(!projectName().isEmpty());
}

QString TimeTrackingDialog::projectName() const
{
    return m_nameEdit->isReadOnly() ? m_editedName : m_nameEdit->text().trimmed();
}

QString TimeTrackingDialog::projectDescription() const
{
    return m_descriptionEdit->toPlainText().trimmed();
}

ProjectScope TimeTrackingDialog::projectScope() const
{
    return static_cast<ProjectScope>(m_scopeCombo->currentData().toInt());
}

QString TimeTrackingDialog::profileId() const
{
    return m_profileCombo->currentData().toString();
}

QString TimeTrackingDialog::appId() const
{
    return m_appCombo->currentData().toString();
}

int TimeTrackingDialog::checkInMinutes() const
{
    return m_hoursSpin->value() * 60 + m_minutesSpin->value();
}

void TimeTrackingDialog::updateScopeVisibility()
{
    const int scope = m_scopeCombo->currentData().toInt();
    m_form->setRowVisible(m_profileField, scope == 1 || scope == 2);
    m_form->setRowVisible(m_appField, scope == 2);
}

AddTimeDialog::AddTimeDialog(const QString &projectName, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Add Time"));
    setFixedSize(320, 240);
    setStyleSheet(Style::dialogStyle() + Style::spinBoxStyle());

    auto *layout = outerLayout(this);
    //: %1 is the time-tracking project's name
    auto *title = heading(tr("Add time to \"%1\"").arg(projectName), 14, this);
    title->setWordWrap(true);
    layout->addWidget(title);

    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    m_hoursSpin = spinBox(99, tr(" hrs"), 0, this);
    m_minutesSpin = spinBox(59, tr(" min"), 30, this);
    m_hoursSpin->setObjectName(QStringLiteral("hoursSpin"));
    m_minutesSpin->setObjectName(QStringLiteral("minutesSpin"));
    row->addWidget(m_hoursSpin);
    row->addWidget(m_minutesSpin);
    layout->addLayout(row);

    m_noteEdit = new QLineEdit(this);
    m_noteEdit->setObjectName(QStringLiteral("noteEdit"));
    m_noteEdit->setPlaceholderText(tr("Optional note"));
    layout->addWidget(m_noteEdit);
    layout->addStretch(1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = actionButton(tr("Cancel"), this);
    auto *add = actionButton(tr("Add"), this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(add, &QPushButton::clicked, this, &QDialog::accept);
    add->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(add);
    layout->addLayout(buttons);
    // No time, nothing to add: Add (and Return) would close the dialog and record nothing.
    for (QSpinBox *spin : {m_hoursSpin, m_minutesSpin})
        connect(spin, &QSpinBox::valueChanged, add,
                [this, add] { add->setEnabled(totalSeconds() > 0); });
}

qint64 AddTimeDialog::totalSeconds() const
{
    return qint64(m_hoursSpin->value()) * 3600 + qint64(m_minutesSpin->value()) * 60;
}

QString AddTimeDialog::note() const
{
    return m_noteEdit->text().trimmed();
}

ManageProjectsDialog::ManageProjectsDialog(const QList<TimeProject> &projects, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Manage Projects"));
    setFixedSize(380, 420);
    setStyleSheet(QStringLiteral("QDialog { background: %1; }").arg(Style::Color::Background));

    auto *layout = outerLayout(this);
    auto *title = heading(tr("Manage Projects"), 16, this);
    title->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: bold; color: %1;")
                             .arg(Style::Color::Primary));
    layout->addWidget(title);

    auto *hint = new QLabel(
        tr("Uncheck a project to hide it from the panel.\nHidden projects keep all their data."),
        this);
    hint->setWordWrap(true);
    hint->setStyleSheet(QStringLiteral("font-size: 12px; color: %1;").arg(Style::Color::Tertiary));
    layout->addWidget(hint);

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    scroll->verticalScrollBar()->setStyleSheet(Style::scrollBarStyle());

    auto *content = new QWidget(scroll);
    // In the viewport before the rows are made in it: moving filled content there re-resolves
    // the style of every row.
    scroll->setWidget(content);
    auto *list = new QVBoxLayout(content);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(4);
    list->setAlignment(Qt::AlignTop);

    // One sheet for every check box of the list, rather than one per row.
    content->setStyleSheet(
        QStringLiteral("QWidget#projectRow { background: transparent; }"
                       "QCheckBox::indicator { width: 18px; height: 18px; border: 2px solid %1; "
                       "border-radius: 3px; background: %2; }"
                       "QCheckBox::indicator:hover { border-color: %3; }"
                       "QCheckBox::indicator:checked { background: #4a9eff; border-color: "
                       "#4a9eff; image: url(:/icons/check.svg); }")
            .arg(Style::Color::Border, Style::Color::Input, Style::Color::Tertiary));

    QList<TimeProject> sorted = projects;
    std::sort(sorted.begin(), sorted.end(), [](const TimeProject &a, const TimeProject &b) {
        return a.name.toLower() < b.name.toLower();
    });
    for (const TimeProject &project : sorted) {
        auto *row = new QWidget(content);
        row->setObjectName(QStringLiteral("projectRow"));
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(12, 8, 12, 8);
        rowLayout->setSpacing(8);

        auto *check = new QCheckBox(row);
        check->setObjectName(QStringLiteral("visibleCheck"));
        check->setChecked(!project.archived);
        check->setCursor(Qt::PointingHandCursor);
        const QString id = project.id;
        connect(check, &QCheckBox::toggled, this,
                [this, id](bool checked) { emit projectVisibilityChanged(id, checked); });
        rowLayout->addWidget(check);

        auto *name = new QLabel(project.name, row);
        name->setObjectName(QStringLiteral("projectName"));
        name->setTextFormat(Qt::PlainText);
        name->setStyleSheet(
            QStringLiteral("font-size: 13px; font-weight: bold; color: %1;")
                .arg(project.archived ? Style::Color::Disabled : Style::Color::Primary));
        rowLayout->addWidget(name, 1);

        auto *total = new QLabel(formatDuration(project.totalSeconds), row);
        total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        total->setStyleSheet(
            QStringLiteral("font-size: 11px; color: %1;").arg(Style::Color::Tertiary));
        rowLayout->addWidget(total);

        list->addWidget(row);
    }
    layout->addWidget(scroll, 1);

    auto *close = actionButton(tr("Close"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close);
}

QString ManageProjectsDialog::formatDuration(qint64 seconds)
{
    if (seconds < 60)
        return QStringLiteral("%1s").arg(seconds);
    if (seconds < 3600)
        return QStringLiteral("%1m").arg(seconds / 60);
    return QStringLiteral("%1h %2m")
        .arg(seconds / 3600)
        .arg((seconds % 3600) / 60, 2, 10, QLatin1Char('0'));
}
