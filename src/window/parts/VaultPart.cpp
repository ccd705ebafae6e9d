// The password managers in the window: the service, its status checks and the vault buttons,
// the two login dialogs, and the Bitwarden fill.
#include "window/parts/VaultPart.h"

#include <QApplication>
#include <QDebug>
#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "browser/BrowserManager.h"
#include "browser/BrowserWidget.h"
#include "core/NavLog.h"
#include "core/PageScript.h"
#include "style/Style.h"
#include "vault/BitwardenLoginDialog.h"
#include "vault/LastPassLoginDialog.h"
#include "vault/PasswordManagerService.h"
#include "widgets/MainTabBar.h"
#include "window/WindowContext.h"

namespace {

// The sync may fetch a large vault over a slow line; the listing reads the local copy.
int s_bitwardenSyncLimitMs = 180000;
int s_bitwardenListLimitMs = 60000;

// A bw command's output, empty when it did not end by itself within the limit.
QByteArray runTool(const QString &program, const QStringList &args, const QProcessEnvironment &env,
                   int limitMs)
{
    const PasswordManagerService::RunResult run =
        PasswordManagerService::runBlocking(program, args, env, limitMs);
    return run.finished ? run.out : QByteArray();
}

void paintPause(int rounds)
{
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
}

QString bitwardenFillScript(const QString &username, const QString &password,
                            const QString &hostname)
{
    return QStringLiteral(
               "(function(){var u=%1,p=%2;if(location.hostname!==%3)return 'Page changed';"
               "function first(sel){var l=document.querySelectorAll(sel);for(var i=0;i<l.length;"
               "i++){if(l[i].offsetParent!==null)return l[i];}return null;}"
               "function put(el,v){el.value=v;el.dispatchEvent(new Event('input',{bubbles:true}))"
               ";el.dispatchEvent(new Event('change',{bubbles:true}));}"
               "var uf=first('input[type=\"email\"], input[type=\"text\"][name*=\"user\"], "
               "input[type=\"text\"][name*=\"email\"], input[type=\"text\"][name*=\"login\"], "
               "input[autocomplete=\"username\"], input[autocomplete=\"email\"]');"
               "var pf=first('input[type=\"password\"]');var n=0;"
               "if(uf&&u){put(uf,u);n++;}if(pf&&p){put(pf,p);n++;}"
               "return n?'Credentials filled':'No fields found';})();")
        .arg(PageScript::singleQuoted(username), PageScript::singleQuoted(password),
             PageScript::singleQuoted(hostname));
}

} // namespace

void VaultPart::setBitwardenPollLimits(int syncMs, int listMs)
{
    s_bitwardenSyncLimitMs = syncMs;
    s_bitwardenListLimitMs = listMs;
}

VaultPart::VaultPart(WindowContext &window, QObject *parent)
    : QObject(parent)
    , m_window(window)
{
    MainTabBar *tabBar = m_window.chrome().tabBar;
    connect(tabBar, &MainTabBar::bitwardenRequested, this, [this, tabBar] {
        QPoint point = QCursor::pos();
        if (auto *button = tabBar->findChild<QWidget *>(QStringLiteral("bitwardenBtn")))
            point = button->mapToGlobal(QPoint(0, button->height()));
        onBitwardenButtonClicked(m_window.currentBrowser(), point);
    });
    // The LastPass popup opens with its right edge at the button's bottom-right corner.
    const auto lastPassPoint = [tabBar] {
        if (auto *button = tabBar->findChild<QWidget *>(QStringLiteral("lastPassBtn")))
            return button->mapToGlobal(QPoint(button->width(), button->height()));
        return QCursor::pos();
    };
    connect(tabBar, &MainTabBar::lastPassRequested, this, [this, lastPassPoint] {
        onLastPassButtonClicked(m_window.currentBrowser(), lastPassPoint());
    });
    connect(tabBar, &MainTabBar::lastPassSearchRequested, this, [this, lastPassPoint] {
        onLastPassSearchRequested(m_window.currentBrowser(), lastPassPoint());
    });
    connect(m_window.stores().browsers, &BrowserManager::lastPassFillResult, this,
            &VaultPart::onLastPassFillResult);
    // Each new FloatingGroupWindow is connected to both fill flows where it is made
    // (onGroupPopoutRequested).
    initFieldAssist();
}

PasswordManagerService *VaultPart::service()
{
    if (m_service)
        return m_service;
    // Only an earlier window of this process can have ended them (the tests make several).
    PasswordManagerService::allowRuns();
    m_service = new PasswordManagerService(m_window.secretStore(), this);
    connect(m_service, &PasswordManagerService::lastPassStatusChanged, this,
            &VaultPart::onStatusChanged);
    connect(m_service, &PasswordManagerService::bitwardenStatusChanged, this,
            &VaultPart::onStatusChanged);
    return m_service;
}

void VaultPart::start()
{
    service()->startPeriodicStatusCheck(60000);
    QTimer::singleShot(500, m_service, &PasswordManagerService::checkStatus);
}

bool VaultPart::isLastPassLoggedIn() const
{
    return m_service && m_service->isLastPassLoggedIn();
}

bool VaultPart::isBitwardenUnlocked() const
{
    return m_service && m_service->isBitwardenUnlocked();
}

QWidget *VaultPart::dialogParent() const
{
    return m_window.chrome().window;
}

void VaultPart::onStatusChanged()
{
    const bool lastPass = m_service->isLastPassLoggedIn();
    const bool bitwarden = m_service->isBitwardenUnlocked();
    m_window.chrome().tabBar->setPasswordManagerVisibility(lastPass, bitwarden);
    m_window.showVaultButtonsInPopouts(lastPass, bitwarden);
}

void VaultPart::showPasswordManagerLogin(const QString &manager)
{
    QDialog *dialog = nullptr;
    if (manager == QLatin1String("lastpass"))
        dialog = new LastPassLoginDialog(service(), dialogParent());
    else if (manager == QLatin1String("bitwarden")) {
        auto *bitwarden = new BitwardenLoginDialog(service(), dialogParent());
        bitwarden->setNotice(m_window.keyringNotice());
        dialog = bitwarden;
    }
    if (!dialog)
        return;
    // The buttons follow the service's status signals; the dialog's own result needs no handler.
    const QPointer<QDialog> guard = dialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (dialog->exec() == QDialog::Rejected && guard && !guard->isVisible())
        guard->deleteLater(); // never shown (tool missing), so never closed
}

void VaultPart::disconnectPasswordManager(const QString &manager)
{
    if (manager == QLatin1String("lastpass"))
        service()->disconnectLastPass();
    else if (manager == QLatin1String("bitwarden"))
        service()->disconnectBitwarden();
}

QDialog *VaultPart::showSyncingNote(const QString &title, const QString &background,
                                    const QString &text)
{
    auto *note = new QDialog(dialogParent(), Qt::Dialog | Qt::FramelessWindowHint);
    note->setObjectName(QStringLiteral("vaultSyncingNote"));
    note->setWindowTitle(title);
    note->setFixedSize(280, 80);
    note->setStyleSheet(
        QStringLiteral("QDialog { background: %1; border: 1px solid %2; border-radius: %3px; }")
            .arg(background, Style::Color::Button)
            .arg(8));
    auto *layout = new QVBoxLayout(note);
    auto *label = new QLabel(text, note);
    label->setObjectName(QStringLiteral("vaultSyncingText"));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(
        QStringLiteral("color: %1; font-size: %2px;").arg(Style::Color::Primary).arg(14));
    layout->addWidget(label);
    note->setModal(false);
    note->show();
    QCoreApplication::processEvents();
    return note;
}

void VaultPart::onBitwardenButtonClicked(QPointer<BrowserWidget> target, const QPoint &globalPoint)
{
    if (m_bitwardenFlowRunning) {
        qInfo("[Tessaravine] a Bitwarden fill is already running; click ignored");
        return;
    }
    if (!service()->isBitwardenUnlocked()) {
        showPasswordManagerLogin(QStringLiteral("bitwarden"));
        return;
    }
    const QString bw = service()->getBitwardenPath();
    if (bw.isEmpty()) {
        QMessageBox::critical(dialogParent(), tr("Bitwarden"), tr("Bitwarden CLI not found."));
        return;
    }
    m_bitwardenFlowRunning = true;
    const auto running = qScopeGuard([this] { m_bitwardenFlowRunning = false; });
    service()->waitForSessionKey();

    const PasswordManagerService::RunResult status = PasswordManagerService::runBlocking(
        bw, {QStringLiteral("status")}, service()->bitwardenEnvironment(), 5000);
    if (m_window.isShuttingDown())
        return;
    if (QJsonDocument::fromJson(status.out).object().value(QLatin1String("status")).toString() !=
        QLatin1String("unlocked")) {
        if (QMessageBox::question(dialogParent(), tr("Bitwarden"),
                                  tr("Your Bitwarden vault is locked.\n\nWould you like to "
                                     "unlock it now?"),
                                  QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
            showPasswordManagerLogin(QStringLiteral("bitwarden"));
        return;
    }
    if (!target) {
        navLog(QStringLiteral("BW_FILL_ABORT: target browser gone before lookup"));
        QMessageBox::information(dialogParent(), tr("Bitwarden"),
                                 tr("No active browser to fill credentials."));
        return;
    }
    const QString address = target->currentUrl();
    if (address.isEmpty() || address == QLatin1String("about:blank")) {
        QMessageBox::information(dialogParent(), tr("Bitwarden"),
                                 tr("Navigate to a login page first."));
        return;
    }
    const QString host = QUrl(address).host(QUrl::FullyDecoded);
    if (host.isEmpty() || host.startsWith(QLatin1Char('-'))) {
        QMessageBox::information(dialogParent(), tr("Bitwarden"),
                                 tr("Navigate to a login page first."));
        return;
    }

    QPointer<QDialog> note =
        showSyncingNote(tr("Bitwarden"), Style::Color::Background, tr("Syncing with Bitwarden..."));
    paintPause(10);
    runTool(bw, {QStringLiteral("sync")}, service()->bitwardenEnvironment(),
            s_bitwardenSyncLimitMs);
    if (m_window.isShuttingDown())
        return;
    if (note) {
        if (auto *label = note->findChild<QLabel *>(QStringLiteral("vaultSyncingText")))
            label->setText(tr("Searching for passwords..."));
    }
    paintPause(5);
    const QByteArray listing = runTool(
        bw, {QStringLiteral("list"), QStringLiteral("items"), QStringLiteral("--url"), host},
        service()->bitwardenEnvironment(), s_bitwardenListLimitMs);
    if (m_window.isShuttingDown())
        return;
    if (note) {
        note->close();
        note->deleteLater();
    }
    const QJsonArray items = QJsonDocument::fromJson(listing).array();
    if (items.isEmpty()) {
        QMessageBox::information(dialogParent(), tr("Bitwarden"),
                                 tr("No saved passwords found for %1").arg(host));
        return;
    }
    m_bitwardenFlowRunning = false;
    showBitwardenPicker(items, target, globalPoint);
}

void VaultPart::showBitwardenPicker(const QJsonArray &items, QPointer<BrowserWidget> target,
                                    const QPoint &globalPoint)
{
    const QString listedHost =
        target ? QUrl(target->currentUrl()).host(QUrl::FullyDecoded) : QString();
    QMenu menu(dialogParent());
    menu.setObjectName(QStringLiteral("bitwardenPicker"));
    menu.setStyleSheet(Style::menuStyle(0, Style::Color::Background, QStringLiteral("#175DDC")));
    for (const QJsonValue &value : items) {
        const QJsonObject item = value.toObject();
        QString label = item.value(QLatin1String("name")).toString();
        const QString user = item.value(QLatin1String("login"))
                                 .toObject()
                                 .value(QLatin1String("username"))
                                 .toString();
        if (!user.isEmpty())
            label += QStringLiteral(" (") + user + QLatin1Char(')');
        // Menu texts read "&" as a shortcut mark.
        label.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction *action = menu.addAction(label);
        action->setData(item.value(QLatin1String("id")).toString());
    }
    QAction *chosen = menu.exec(globalPoint);
    if (chosen)
        fillBitwardenCredentials(chosen->data().toString(), target, listedHost);
}

void VaultPart::fillBitwardenCredentials(const QString &itemId, QPointer<BrowserWidget> target,
                                         const QString &listedHost)
{
    const QString bw = service()->getBitwardenPath();
    if (bw.isEmpty())
        return;
    QString username, password;
    if (!itemId.isEmpty() && !itemId.startsWith(QLatin1Char('-'))) {
        const PasswordManagerService::RunResult result = PasswordManagerService::runBlocking(
            bw, {QStringLiteral("get"), QStringLiteral("item"), itemId},
            service()->bitwardenEnvironment(), 10000);
        if (m_window.isShuttingDown())
            return;
        const QJsonObject login =
            QJsonDocument::fromJson(result.out).object().value(QLatin1String("login")).toObject();
        username = login.value(QLatin1String("username")).toString();
        password = login.value(QLatin1String("password")).toString();
    }
    if (username.isEmpty() && password.isEmpty()) {
        QMessageBox::warning(dialogParent(), tr("Bitwarden"),
                             tr("Could not retrieve credentials."));
        return;
    }
    if (!target) {
        navLog(QStringLiteral("BW_FILL_ABORT: target browser gone, item=%1").arg(itemId));
        return;
    }
    // The page may have moved on while the menu was open: never fill another site.
    const QString hostNow = QUrl(target->currentUrl()).host(QUrl::FullyDecoded);
    if (listedHost.isEmpty() || PasswordManagerService::registrableDomain(hostNow) !=
                                    PasswordManagerService::registrableDomain(listedHost)) {
        navLog(QStringLiteral("BW_FILL_ABORT: page changed, item=%1").arg(itemId));
        return;
    }
    target->executeJavaScript(bitwardenFillScript(
        username, password, QUrl(target->currentUrl()).host(QUrl::FullyEncoded)));
}
