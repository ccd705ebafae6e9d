#include "VaultEntryDetails.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "PasswordManagerService.h"
#include "platform/SecureClipboard.h"
#include "style/Style.h"

namespace {

QPushButton *linkButton(const QString &text, QWidget *parent = nullptr)
{
    auto *button = new QPushButton(text, parent);
    button->setCursor(Qt::ArrowCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; "
                                         "color: #4a9eff; font-size: 11px; padding: 2px 4px; }"
                                         "QPushButton:hover { color: #5aafff; }"));
    return button;
}

QLineEdit *valueField(const QString &value)
{
    auto *field = new QLineEdit(value);
    field->setReadOnly(true);
    field->setCursorPosition(0);
    field->setStyleSheet(Style::inputStyle());
    return field;
}

} // namespace

VaultEntryDetails::VaultEntryDetails(QWidget *parent)
    : QWidget(parent)
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(8, 4, 8, 8);
    root->setSpacing(4);

    auto *top = new QHBoxLayout;
    top->setSpacing(4);
    QPushButton *back = linkButton(tr("‹ Back"), this);
    back->setObjectName(QStringLiteral("backLink"));
    connect(back, &QPushButton::clicked, this, &VaultEntryDetails::backRequested);
    top->addWidget(back);
    m_title = new QLabel(this);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    m_title->setStyleSheet(
        QStringLiteral("color: %1; font-size: 13px; font-weight: 700;").arg(Style::Color::Primary));
    top->addWidget(m_title, 1);
    root->addLayout(top);

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; border: none; }") +
                          Style::scrollBarStyle());
    auto *column = new QWidget(scroll);
    m_content = new QVBoxLayout(column);
    m_content->setContentsMargins(0, 0, 4, 0);
    m_content->setSpacing(2);
    scroll->setWidget(column);
    root->addWidget(scroll, 1);

    m_fillButton = new QPushButton(tr("Fill on this page"), this);
    m_fillButton->setCursor(Qt::ArrowCursor);
    m_fillButton->setFocusPolicy(Qt::NoFocus);
    m_fillButton->setAutoDefault(false);
    m_fillButton->setStyleSheet(Style::buttonStyle(
        QStringLiteral("#D32D27"), QStringLiteral("#ffffff"), QStringLiteral("#B52622"),
        QStringLiteral("#D32D27"), Style::Color::Disabled, QStringLiteral("none")));
    connect(m_fillButton, &QPushButton::clicked, this, [this] {
        if (!m_entryId.isEmpty())
            Q_EMIT fillRequested(m_entryId);
    });
    root->addWidget(m_fillButton);
}

QPushButton *VaultEntryDetails::createCopyButton(const QString &value, bool secret)
{
    QPushButton *button = linkButton(tr("Copy"));
    QObject::connect(button, &QPushButton::clicked, button, [button, value, secret] {
        if (secret)
            SecureClipboard::copySecret(value);
        else
            SecureClipboard::copyText(value);
        button->setText(tr("Copied"));
        QTimer::singleShot(1200, button, [button] { button->setText(tr("Copy")); });
    });
    return button;
}

QWidget *VaultEntryDetails::valueRow(QWidget *value, const QList<QPushButton *> &buttons,
                                     Qt::Alignment buttonAlignment)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(value, 1);
    for (QPushButton *button : buttons)
        layout->addWidget(button, 0, buttonAlignment);
    return row;
}

void VaultEntryDetails::addCaption(const QString &text)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("color: %1; font-size: 11px;").arg(Style::Color::Tertiary));
    m_content->addWidget(label);
}

void VaultEntryDetails::addInfoField(const QString &caption, const QString &value)
{
    addCaption(caption);
    auto *label = new QLabel(value);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(Style::Color::Primary));
    m_content->addWidget(label);
}

void VaultEntryDetails::addTextField(const QString &caption, const QString &value)
{
    addCaption(caption);
    m_content->addWidget(valueRow(valueField(value), {createCopyButton(value, false)}));
}

void VaultEntryDetails::addPasswordField(const QString &password)
{
    addCaption(tr("Password"));
    QLineEdit *field = valueField(password);
    field->setObjectName(QStringLiteral("passwordField"));
    field->setEchoMode(QLineEdit::Password);
    field->setFocusPolicy(Qt::NoFocus);
    field->setContextMenuPolicy(Qt::NoContextMenu);
    field->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPushButton *reveal = linkButton(tr("Reveal"));
    reveal->setObjectName(QStringLiteral("revealButton"));
    connect(reveal, &QPushButton::clicked, reveal, [field, reveal] {
        const bool masked = field->echoMode() == QLineEdit::Password;
        field->setEchoMode(masked ? QLineEdit::Normal : QLineEdit::Password);
        field->setCursorPosition(0);
        reveal->setText(masked ? tr("Hide") : tr("Reveal"));
    });
    QPushButton *copy = createCopyButton(password, true);
    copy->setObjectName(QStringLiteral("passwordCopy"));
    m_content->addWidget(valueRow(field, {reveal, copy}));
}

void VaultEntryDetails::addNotesField(const QString &notes)
{
    addCaption(tr("Notes"));
    auto *edit = new QPlainTextEdit(notes);
    edit->setReadOnly(true);
    edit->setFixedHeight(96);
    edit->setStyleSheet(Style::inputStyle() + Style::scrollBarStyle());
    m_content->addWidget(valueRow(edit, {createCopyButton(notes, false)}, Qt::AlignTop));
}

void VaultEntryDetails::setDetails(const LastPassEntryDetails &details)
{
    clear();
    m_entryId = details.id;
    m_title->setText(details.name.isEmpty() ? details.id : details.name);
    if (!details.group.isEmpty())
        addInfoField(tr("Group"), details.group);
    if (!details.username.isEmpty())
        addTextField(tr("Username"), details.username);
    if (!details.password.isEmpty())
        addPasswordField(details.password);
    if (!details.url.isEmpty())
        addTextField(QStringLiteral("URL"), details.url);
    if (!details.note.isEmpty())
        addNotesField(details.note);
    bool isNumber = false;
    const qint64 seconds = details.lastModifiedGmt.toLongLong(&isNumber, 10);
    if (isNumber && seconds >= 1) {
        addInfoField(
            tr("Last modified"),
            QLocale::system().toString(QDateTime::fromSecsSinceEpoch(seconds).toLocalTime(),
                                       QLocale::ShortFormat));
    } else if (!isNumber && !details.lastModifiedGmt.isEmpty()) {
        addInfoField(tr("Last modified"), details.lastModifiedGmt);
    }
    m_content->addStretch();
    m_fillButton->show();
}

void VaultEntryDetails::setError(const QString &message)
{
    clear();
    auto *label = new QLabel(message);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: %1; font-size: 11px;").arg(Style::Color::ErrorText));
    m_content->addWidget(label);
    m_content->addStretch();
    m_fillButton->hide();
}

void VaultEntryDetails::clear()
{
    m_entryId.clear();
    m_title->clear();
    while (QLayoutItem *item = m_content->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}
