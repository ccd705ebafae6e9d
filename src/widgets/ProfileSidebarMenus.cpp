#include "widgets/ProfileSidebar.h"

#include <QApplication>
#include <QCursor>
#include <QInputDialog>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include <memory>

#include "core/ProfileManager.h"

namespace {

QString sidebarMenuStyle()
{
    return Style::menuStyle(0, Style::Color::Surface);
}

// A Yes/No question whose default answer is No, so Enter never destroys anything.
bool confirm(QWidget *parent, const QString &title, const QString &text, const QString &detail)
{
    QMessageBox box(parent);
    box.setTextFormat(Qt::PlainText); // the text carries a profile or app name
    box.setWindowTitle(title);
    box.setText(text);
    box.setInformativeText(detail);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    box.setStyleSheet(Style::messageBoxStyle());
    return box.exec() == QMessageBox::Yes;
}

// How long a tip waits for the window to get the focus back from a closing menu.
constexpr int FocusReturnWaitMs = 500;

} // namespace

void ProfileSidebar::onProfileContextMenu(const QPoint &pos)
{
    QListWidgetItem *item = m_profileList->itemAt(pos);
    if (!item)
        return;
    const QString id = item->data(Qt::UserRole).toString();
    const QPoint globalPos = m_profileList->mapToGlobal(pos);
    // The menu runs its own event loop; a re-render may delete the item meanwhile, so only
    // the id is kept.
    QPointer<ProfileSidebar> self(this);

    QMenu menu(this);
    menu.setStyleSheet(sidebarMenuStyle());
    if (id == TwProfileId) {
        QAction *remove = menu.addAction(tr("Remove from sidebar"));
        if (menu.exec(globalPos) == remove && self)
            setTwVisible(false);
        return;
    }

    const Profile profile = m_profileManager ? m_profileManager->getProfile(id) : Profile();
    QAction *addApp = menu.addAction(tr("Add Application"));
    menu.addSeparator();
    QAction *edit = menu.addAction(tr("Edit Profile"));
    menu.addSeparator();
    QAction *remove = menu.addAction(tr("Delete Profile"));
    QAction *chosen = menu.exec(globalPos);
    if (!self || !chosen)
        return;
    if (chosen == addApp) {
        Q_EMIT addAppRequested(id);
    } else if (chosen == edit) {
        Q_EMIT editProfileRequested(id);
    } else if (chosen == remove) {
        if (confirm(this, tr("Delete Profile"), tr("Delete \"%1\"?").arg(profile.name),
                    tr("This will remove the profile and all its apps. Your Google account data "
                       "will not be affected.")) &&
            self)
            Q_EMIT deleteProfileRequested(id);
    }
}

void ProfileSidebar::showAppContextMenu(const QString &profileId, const QString &appId,
                                        bool isDefault, QWidget *widget, const QPoint &position)
{
    const auto appsIt = m_profileApps.constFind(profileId);
    if (appsIt == m_profileApps.constEnd())
        return;
    AppInfo app;
    for (const AppInfo &candidate : *appsIt) {
        if (candidate.id == appId) {
            app = candidate;
            break;
        }
    }
    if (app.id.isEmpty())
        return;
    const bool pinned = !app.pinnedUrl.isEmpty();
    const QPoint globalPos = widget ? widget->mapToGlobal(position) : position;
    QPointer<ProfileSidebar> self(this);

    QMenu menu(this);
    menu.setStyleSheet(sidebarMenuStyle());
    QAction *reload = menu.addAction(tr("Reload"));
    QAction *openAsTab = menu.addAction(tr("Open as Browser Tab"));
    QAction *rename = nullptr;
    QAction *editUrl = nullptr;
    QAction *pin = nullptr;
    if (!isDefault) {
        rename = menu.addAction(tr("Rename"));
        editUrl = menu.addAction(tr("Edit URL…"));
        menu.addSeparator();
        pin = menu.addAction(pinned ? tr("Unpin") : tr("Pin current page"));
    }
    QAction *addPage = menu.addAction(tr("Add current page as App"));
    menu.addSeparator();
    QAction *close = menu.addAction(tr("Close"));
    QAction *remove = nullptr;
    if (!isDefault) {
        menu.addSeparator();
        //: %1 is the app's name
        remove = menu.addAction(tr("Remove %1").arg(app.name));
    }

    QAction *chosen = menu.exec(globalPos);
    if (!self || !chosen)
        return;
    if (chosen == reload) {
        Q_EMIT reloadAppRequested(profileId, appId);
    } else if (chosen == openAsTab) {
        Q_EMIT openAppAsTab(profileId, appId);
    } else if (chosen == rename) {
        bool ok = false;
        const QString text = QInputDialog::getText(this, tr("Rename App"), tr("Enter new name:"),
                                                   QLineEdit::Normal, app.name, &ok);
        if (self && ok && !text.isEmpty() && text != app.name)
            Q_EMIT renameAppRequested(profileId, appId, text);
    } else if (chosen == editUrl) {
        QInputDialog dialog(this);
        dialog.setWindowTitle(tr("Edit App URL"));
        dialog.setLabelText(tr("App URL:"));
        dialog.setInputMode(QInputDialog::TextInput);
        dialog.setTextValue(app.url);
        dialog.setStyleSheet(Style::messageBoxStyle());
        dialog.resize(640, dialog.sizeHint().height());
        if (dialog.exec() == QDialog::Accepted && self) {
            const QString value = dialog.textValue().trimmed();
            if (!value.isEmpty() && value != app.url)
                Q_EMIT editAppUrlRequested(profileId, appId, value);
        }
    } else if (chosen == pin) {
        if (pinned)
            Q_EMIT unpinAppRequested(profileId, appId);
        else
            Q_EMIT pinAppRequested(profileId, appId);
    } else if (chosen == addPage) {
        Q_EMIT addCurrentPageAsApp(profileId, appId);
    } else if (chosen == close) {
        Q_EMIT closeAppRequested(profileId, appId);
    } else if (chosen == remove) {
        if (confirm(this, tr("Remove App"), tr("Remove %1 from this profile?").arg(app.name),
                    tr("This will not affect your data in the app.")) &&
            self)
            Q_EMIT removeAppRequested(profileId, appId);
    }
}

QRect ProfileSidebar::appGlobalRect(const QString &profileId, const QString &appId) const
{
    QWidget *rowWidget = rowWidgetForProfile(profileId);
    if (!rowWidget || appId.isEmpty())
        return QRect();
    const QList<QWidget *> candidates = rowWidget->findChildren<QWidget *>();
    for (QWidget *w : candidates) {
        const QString name = w->objectName();
        if ((name == QLatin1String("appTab") || name == QLatin1String("appRow")) &&
            w->property("appId").toString() == appId && w->isVisible())
            return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    }
    return QRect();
}

void ProfileSidebar::showAppToolTip(const QString &profileId, const QString &appId,
                                    const QString &text, int msecs)
{
    QPointer<ProfileSidebar> self(this);
    // Looked up when shown: the rows may have been rebuilt while the tip waited.
    auto show = [self, profileId, appId, text, msecs] {
        if (!self)
            return;
        const QRect rect = self->appGlobalRect(profileId, appId);
        // QToolTip puts the tip below and right of the point; from the row's top middle it
        // starts inside the row it speaks of.
        const QPoint at = rect.isValid() ? QPoint(rect.center().x(), rect.top()) : QCursor::pos();
        QToolTip::showText(at, text, self, QRect(), msecs);
    };

    QWindow *own = window()->windowHandle();
    if (!own || (QGuiApplication::focusWindow() == own && !QApplication::activePopupWidget())) {
        show();
        return;
    }
    // The platform hands the focus back to the window only after the menu is gone, and the tip
    // closes on any focus change. So show it right after that change, or after the wait.
    auto shown = std::make_shared<bool>(false);
    auto once = [shown, show] {
        if (*shown)
            return;
        *shown = true;
        show();
    };
    auto *waiter = new QObject(this);
    connect(qApp, &QGuiApplication::focusWindowChanged, waiter, [waiter, own, once](QWindow *now) {
        if (now != own)
            return;
        waiter->deleteLater();
        // After the change has been delivered everywhere.
        QTimer::singleShot(0, waiter->parent(), once);
    });
    QTimer::singleShot(FocusReturnWaitMs, waiter, [waiter, once] {
        waiter->deleteLater();
        once();
    });
}
