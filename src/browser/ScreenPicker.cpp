#include "ScreenPicker.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
constexpr QSize ThumbnailSize(192, 108);

ScreenPicker::AnswerHook &answerHook()
{
    static ScreenPicker::AnswerHook hook;
    return hook;
}
} // namespace

ScreenPicker::ScreenPicker(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("screenPicker"));
    setWindowTitle(tr("Screen Sharing"));
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    auto *question = new QLabel(tr("Share your screen?"), this);
    question->setObjectName(QStringLiteral("screenPickerQuestion"));
    QFont bold = question->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    question->setFont(bold);
    layout->addWidget(question);

    auto *note = new QLabel(tr("The page asks to see what is on your screen."), this);
    note->setWordWrap(true);
    layout->addWidget(note);

    m_screens = new QListWidget(this);
    m_screens->setObjectName(QStringLiteral("screenList"));
    m_screens->setIconSize(ThumbnailSize);
    m_screens->setSelectionMode(QAbstractItemView::NoSelection);
    m_screens->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_screens, 1);
    fillScreens();

    auto *buttons = new QDialogButtonBox(this);
    m_share = buttons->addButton(tr("Share"), QDialogButtonBox::AcceptRole);
    m_share->setObjectName(QStringLiteral("shareButton"));
    m_cancel = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_share->setAutoDefault(false);
    m_cancel->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(460, 360);
}

void ScreenPicker::fillScreens()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (QScreen *screen : screens) {
        const QRect bounds = screen->geometry();
        QString name = screen->name();
        if (name.isEmpty())
            name = tr("Display");
        auto *item = new QListWidgetItem(tr("%1\n%2 \u00d7 %3 at %4, %5")
                                             .arg(name)
                                             .arg(bounds.width())
                                             .arg(bounds.height())
                                             .arg(bounds.x())
                                             .arg(bounds.y()),
                                         m_screens);
        // Some platforms (Wayland) refuse to grab or give a black image; the entry then has
        // no thumbnail rather than a misleading one.
        const QPixmap shot = screen->grabWindow(0);
        if (!shot.isNull())
            item->setIcon(
                QIcon(shot.scaled(ThumbnailSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        item->setData(Qt::UserRole, bounds);
    }
    if (screens.isEmpty())
        new QListWidgetItem(tr("No display found"), m_screens);
}

bool ScreenPicker::ask(QWidget *parent)
{
    QPointer<ScreenPicker> dialog = new ScreenPicker(parent);
    int result = QDialog::Rejected;
    if (answerHook()) {
        answerHook()(*dialog);
        // The hook may have taken the parent, and with it the dialog, away.
        result = dialog ? dialog->result() : int(QDialog::Rejected);
    } else {
        result = dialog->exec();
    }
    const bool share = dialog && result == QDialog::Accepted;
    delete dialog.data();
    qInfo().noquote() << "[ScreenPicker] screen sharing" << (share ? "granted" : "denied");
    return share;
}

void ScreenPicker::setAnswerHook(AnswerHook hook)
{
    answerHook() = std::move(hook);
}
