// The LastPass fill: the session check, the page's matches, the vault popup with its
// search, refresh and details, and the fill script with the page's report.
#include "window/parts/VaultPart.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QUrl>

#include "browser/BrowserWidget.h"
#include "core/NavLog.h"
#include "core/PageScript.h"
#include "style/Style.h"
#include "vault/PasswordManagerService.h"
#include "vault/VaultPopup.h"
#include "widgets/MainTabBar.h"
#include "window/WindowContext.h"

namespace {

QString liveOrGone(const QPointer<BrowserWidget> &target)
{
    return target ? QStringLiteral("live") : QStringLiteral("gone");
}

QString domainOfPage(const QString &address)
{
    return PasswordManagerService::registrableDomain(
        QUrl(address, QUrl::TolerantMode).host(QUrl::FullyDecoded));
}

// One self-invoking function for the page's main frame. %1 and %2 are the user name and the
// password as complete literals, %3 to %5 the report's command and results, %6 the page host
// the native side just checked. The six are substituted in one pass, so a "%1" inside a value
// stays text.
const char kFillScript[] = R"JS(
(function () {
  var user = %1, pass = %2;
  if (location.host !== %6) return 'page changed';
  var usable = function (el) { return el.offsetParent !== null && !el.disabled; };
  var deep = function (selector) {
    var found = [];
    var walk = function (root) {
      var list = root.querySelectorAll(selector);
      for (var i = 0; i < list.length; ++i) found.push(list[i]);
      var all = root.querySelectorAll('*');
      for (var j = 0; j < all.length; ++j) if (all[j].shadowRoot) walk(all[j].shadowRoot);
    };
    walk(document);
    return found;
  };
  var fill = function (el, value) {
    if (!el) return false;
    el.focus();
    el.click();
    try {
      Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(el, value);
    } catch (e) {
      el.value = value;
    }
    ['input', 'change'].forEach(function (type) {
      var ev = new Event(type, { bubbles: true, cancelable: true });
      try { Object.defineProperty(ev, 'target', { value: el, writable: false }); } catch (e) {}
      el.dispatchEvent(ev);
    });
    el.dispatchEvent(new Event('blur', { bubbles: true }));
    return true;
  };
  var userSelectors = ['input[type="email"]', 'input[autocomplete="email"]',
    'input[autocomplete="username"]', 'input[name*="email" i]', 'input[name*="user" i]',
    'input[name*="login" i]', 'input[id*="email" i]', 'input[id*="user" i]',
    'input[type="text"]'];
  var userField = null;
  for (var s = 0; s < userSelectors.length && !userField; ++s) {
    var candidates = deep(userSelectors[s]);
    for (var c = 0; c < candidates.length; ++c) {
      var el = candidates[c];
      if (String(el.type).toLowerCase() !== 'password' && usable(el)) { userField = el; break; }
    }
  }
  var passField = null;
  var passwords = deep('input[type="password"]');
  for (var p = 0; p < passwords.length; ++p) {
    if (usable(passwords[p])) { passField = passwords[p]; break; }
  }
  var filled = false;
  if (user && fill(userField, user)) filled = true;
  if (pass && fill(passField, pass)) filled = true;
  var result = filled ? '%4' : '%5';
  if (window.CefViewClient) window.CefViewClient.invoke('%3', result);
  return result;
})();
)JS";

} // namespace

QString VaultPart::pageHostOf(const QUrl &url)
{
    QString host = url.host(QUrl::FullyEncoded);
    if (host.contains(QLatin1Char(':')))
        host = QLatin1Char('[') + host + QLatin1Char(']');
    const int port = url.port();
    const QString scheme = url.scheme();
    const bool defaultPort = (port == 80 && scheme == QLatin1String("http")) ||
                             (port == 443 && scheme == QLatin1String("https"));
    if (port >= 0 && !defaultPort)
        host += QLatin1Char(':') + QString::number(port);
    return host;
}

QString VaultPart::lastPassFillScript(const QString &username, const QString &password,
                                      const QString &host)
{
    return QString::fromUtf8(kFillScript)
        .arg(PageScript::singleQuoted(username), PageScript::singleQuoted(password),
             QStringLiteral("LP_FILL_RESULT"), QStringLiteral("filled"),
             QStringLiteral("no-fields"), PageScript::singleQuoted(host));
}

QString VaultPart::vaultDisplayName(const QString &name, const QString &id)
{
    QString shown = name.trimmed();
    if (shown.startsWith(QLatin1String("(none)/")))
        shown = shown.mid(7);
    const int slash = shown.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0 && slash < shown.size() - 1)
        shown = shown.mid(slash + 1);
    shown = shown.trimmed();
    return shown.isEmpty() ? id : shown;
}

QList<VaultEntry> VaultPart::buildVaultEntries(const QList<LastPassMatch> &matches,
                                               bool lookUpUsernames)
{
    const QString lpass = lookUpUsernames ? service()->getLastPassPath() : QString();
    QList<VaultEntry> rows;
    rows.reserve(matches.size());
    for (const LastPassMatch &match : matches) {
        VaultEntry row;
        row.id = match.id;
        row.name = vaultDisplayName(match.name, match.id);
        row.username = match.username;
        row.detail = match.entryHost;
        row.isMatch = match.exact;
        // An id that begins with "-" would be read as an option.
        if (row.username.isEmpty() && !row.id.isEmpty() && !lpass.isEmpty() &&
            !row.id.startsWith(QLatin1Char('-'))) {
            const PasswordManagerService::RunResult run = PasswordManagerService::runBlocking(
                lpass,
                {QStringLiteral("show"), QStringLiteral("--sync=no"), QStringLiteral("--username"),
                 row.id},
                service()->lastPassEnvironment(), 3000, 64 * 1024);
            if (run.finished)
                row.username = QString::fromUtf8(run.out).trimmed();
        }
        rows.append(row);
    }
    return rows;
}

bool VaultPart::ensureLastPassSession()
{
    if (!service()->isLastPassLoggedIn()) {
        navLog(QStringLiteral("LP_CLICK_BRANCH: not connected, login dialog"));
        showPasswordManagerLogin(QStringLiteral("lastpass"));
        return false;
    }
    const QString lpass = service()->getLastPassPath();
    if (lpass.isEmpty()) {
        QMessageBox::critical(dialogParent(), tr("LastPass"), tr("LastPass CLI not found."));
        return false;
    }
    const PasswordManagerService::RunResult status = PasswordManagerService::runBlocking(
        lpass, {QStringLiteral("status")}, service()->lastPassEnvironment(), 5000);
    if (m_window.isShuttingDown())
        return false;
    const QString output = QString::fromUtf8(status.out + status.err);
    if (status.ok() && !output.contains(QLatin1String("Not logged in")))
        return true;
    navLog(QStringLiteral("LP_CLICK_BRANCH: session expired, exit=%1").arg(status.exitCode));
    if (QMessageBox::question(dialogParent(), tr("LastPass"),
                              tr("Your LastPass session has expired.\n\nWould you like to log in "
                                 "again?"),
                              QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
        showPasswordManagerLogin(QStringLiteral("lastpass"));
    return false;
}

void VaultPart::onLastPassButtonClicked(QPointer<BrowserWidget> target, const QPoint &point)
{
    runLastPassFill(target, point, Auto);
}

void VaultPart::onFieldLastPassClicked(QPointer<BrowserWidget> target, const QPoint &point)
{
    runLastPassFill(target, point, Pick);
}

void VaultPart::onLastPassSearchRequested(QPointer<BrowserWidget> target, const QPoint &point)
{
    navLog(QStringLiteral("LP_SEARCH_CLICK: target=%1").arg(liveOrGone(target)));
    // The tool runs below keep the window answering, so a second click can come meanwhile.
    if (m_lastPassFlowRunning)
        return;
    m_lastPassFlowRunning = true;
    const auto running = qScopeGuard([this] { m_lastPassFlowRunning = false; });
    m_pendingAutoFill.clear();
    if (ensureLastPassSession())
        showLastPassPicker({}, target, point, true, QString());
}

void VaultPart::runLastPassFill(QPointer<BrowserWidget> target, const QPoint &point,
                                LastPassFillMode mode)
{
    navLog(QStringLiteral("LP_CLICK: target=%1 mode=%2")
               .arg(liveOrGone(target),
                    mode == Auto ? QStringLiteral("auto") : QStringLiteral("pick")));
    if (m_lastPassFlowRunning) {
        navLog(QStringLiteral("LP_CLICK_IGNORED: a fill is already running"));
        return;
    }
    m_lastPassFlowRunning = true;
    const auto running = qScopeGuard([this] { m_lastPassFlowRunning = false; });
    m_pendingAutoFill.clear();
    if (!ensureLastPassSession())
        return;
    if (!target) {
        navLog(QStringLiteral("LP_FILL_ABORT: target browser gone before match"));
        return;
    }
    const QString address = target->currentUrl();
    if (address.isEmpty() || address == QLatin1String("about:blank")) {
        navLog(QStringLiteral("LP_CLICK_BRANCH: no page url"));
        QMessageBox::information(dialogParent(), tr("LastPass"),
                                 tr("Navigate to a website first to fill passwords."));
        return;
    }
    const QString pageDomain = domainOfPage(address);
    navLog(QStringLiteral("LP_MATCH_START: pageDomain=%1").arg(pageDomain));

    QPointer<QDialog> note =
        showSyncingNote(tr("LastPass"), Style::Color::Surface, tr("Syncing with LastPass..."));
    // Deleted once the whole flow is over: the tool runs below wait in local event loops, which
    // would delete it at once.
    const auto dropNote = qScopeGuard([&note] {
        if (note)
            note->deleteLater();
    });
    const QList<LastPassMatch> matches = service()->fetchLastPassEntries(address, true);
    if (m_window.isShuttingDown())
        return;
    if (note)
        note->close();
    navLog(QStringLiteral("LP_MATCH_RESULT: count=%1").arg(matches.size()));

    if (matches.isEmpty()) {
        navLog(QStringLiteral("LP_CLICK_BRANCH: no match, search"));
        showLastPassPicker({}, target, point, true,
                           PasswordManagerService::pageLabelOf(pageDomain));
        return;
    }
    if (mode == Pick || matches.size() > 1 || !matches.first().exact) {
        navLog(QStringLiteral("LP_CLICK_BRANCH: picker"));
        showLastPassPicker(matches, target, point, false, QString());
        return;
    }
    // One entry of exactly this site (by the Public Suffix List): filled without a choice.
    const QString id = matches.first().id;
    navLog(QStringLiteral("LP_CLICK_BRANCH: auto-fill entry=%1").arg(id));
    m_pendingAutoFill = target;
    m_pendingAutoFillPoint = point;
    fillCredentials(id, target, pageDomain);
}

void VaultPart::showLastPassPicker(const QList<LastPassMatch> &matches,
                                   QPointer<BrowserWidget> target, const QPoint &point,
                                   bool searchMode, const QString &query)
{
    if (m_window.isShuttingDown())
        return;
    const QList<VaultEntry> rows = buildVaultEntries(matches, true);
    // The site the popup is opened for; a choice is filled only while the page is still on it.
    const QString listedDomain = target ? domainOfPage(target->currentUrl()) : QString();
    auto *popup = new VaultPopup(dialogParent());
    popup->setEntries(rows);
    popup->setNotice(service()->lastPassSyncState());
    const QPointer<VaultPopup> guard = popup;
    connect(popup, &VaultPopup::entrySelected, this,
            [this, target, listedDomain](const QString &id) {
                fillCredentials(id, target, listedDomain);
            });
    connect(popup, &VaultPopup::refreshRequested, this, [this, guard, target] {
        if (guard)
            refreshVault(guard, target);
    });
    connect(popup, &VaultPopup::searchChanged, this, [this, guard, target] {
        if (guard)
            loadVaultRows(guard, target, false);
    });
    connect(popup, &VaultPopup::detailsRequested, this,
            [this, guard](const QString &id) { showVaultEntryDetails(guard, id); });
    if (searchMode) {
        popup->setQuery(query);
        loadVaultRows(popup, target, false);
    }
    if (guard)
        guard->showAt(point);
}

void VaultPart::loadVaultRows(VaultPopup *popup, QPointer<BrowserWidget> target, bool forceSync)
{
    const QPointer<VaultPopup> guard = popup;
    const QString address = target ? target->currentUrl() : QString();
    const QString query = popup->query();
    if (!query.isEmpty()) {
        if (forceSync)
            service()->refreshLastPassListing();
        const QString pageDomain = domainOfPage(address);
        QList<LastPassMatch> found;
        for (const LastPassEntry &entry : service()->searchLastPassEntries(query))
            found.append(PasswordManagerService::matchFor(entry, pageDomain));
        navLog(QStringLiteral("LP_SEARCH: results=%1 forceSync=%2")
                   .arg(found.size())
                   .arg(forceSync ? 1 : 0));
        if (guard)
            guard->setEntries(buildVaultEntries(found, false));
    } else {
        const QList<LastPassMatch> matches = service()->fetchLastPassEntries(address, forceSync);
        if (!matches.isEmpty()) {
            const QList<VaultEntry> rows = buildVaultEntries(matches, true);
            if (guard)
                guard->setEntries(rows);
        }
    }
    if (guard)
        guard->setNotice(service()->lastPassSyncState());
}

void VaultPart::refreshVault(VaultPopup *popup, QPointer<BrowserWidget> target)
{
    if (service()->getLastPassPath().isEmpty())
        return;
    if (!target) {
        navLog(QStringLiteral("LP_REFRESH_ABORT: target browser gone"));
        return;
    }
    const QPointer<VaultPopup> guard = popup;
    popup->setSyncing(true);
    QCoreApplication::processEvents();
    if (!guard)
        return;
    loadVaultRows(guard, target, true);
    if (guard)
        guard->setSyncing(false);
}

void VaultPart::showVaultEntryDetails(QPointer<VaultPopup> popup, const QString &entryId)
{
    navLog(QStringLiteral("LP_DETAILS_START: entry=%1").arg(entryId));
    if (popup) {
        popup->setSyncing(true);
        QCoreApplication::processEvents();
    }
    LastPassEntryDetails details = service()->fetchLastPassEntryDetails(entryId);
    if (!popup) {
        navLog(QStringLiteral("LP_DETAILS_ABORT: popup gone, entry=%1").arg(entryId));
        return;
    }
    popup->setSyncing(false);
    if (details.ok) {
        details.id = entryId;
        navLog(QStringLiteral("LP_DETAILS_SHOWN: entry=%1").arg(entryId));
        popup->showDetails(details);
        return;
    }
    QString message = QStringLiteral("Could not load this entry's details from LastPass.");
    if (!details.error.isEmpty())
        message += QLatin1Char('\n') + details.error;
    popup->showDetailsError(message);
}

void VaultPart::fillCredentials(const QString &entryId, QPointer<BrowserWidget> target,
                                const QString &listedDomain)
{
    navLog(QStringLiteral("LP_FILL_START: entry=%1 target=%2").arg(entryId, liveOrGone(target)));
    const auto pageChanged = [&] {
        return target &&
               (listedDomain.isEmpty() || domainOfPage(target->currentUrl()) != listedDomain);
    };
    // No secret is read for a page that has already moved to another site.
    if (pageChanged()) {
        navLog(QStringLiteral("LP_FILL_ABORT: page changed, entry=%1").arg(entryId));
        return;
    }
    if (service()->getLastPassPath().isEmpty()) {
        navLog(QStringLiteral("LP_FILL_ABORT: lpass path empty, entry=%1").arg(entryId));
        return;
    }
    const LastPassEntryDetails details = service()->fetchLastPassEntryDetails(entryId);
    if (m_window.isShuttingDown())
        return;
    if (!details.ok) {
        navLog(QStringLiteral("LP_FILL_ABORT: entry=%1 reason=%2").arg(entryId, details.error));
        QString text = tr("Could not retrieve credentials.");
        if (!details.error.isEmpty())
            text += QLatin1Char('\n') + details.error;
        QMessageBox::warning(dialogParent(), tr("LastPass"), text);
        return;
    }
    if (details.username.isEmpty() && details.password.isEmpty()) {
        navLog(QStringLiteral("LP_FILL_ABORT: no credentials retrieved, entry=%1").arg(entryId));
        QMessageBox::warning(dialogParent(), tr("LastPass"), tr("Could not retrieve credentials."));
        return;
    }
    if (!target) {
        navLog(QStringLiteral("LP_FILL_ABORT: target browser gone, entry=%1").arg(entryId));
        return;
    }
    if (pageChanged()) {
        navLog(QStringLiteral("LP_FILL_ABORT: page changed, entry=%1").arg(entryId));
        return;
    }
    const QString host = pageHostOf(QUrl(target->currentUrl()));
    const BrowserWidget::JsExecResult result =
        target->executeJavaScript(lastPassFillScript(details.username, details.password, host));
    navLog(QStringLiteral("LP_FILL_JS: entry=%1 exec=%2")
               .arg(entryId, BrowserWidget::jsExecResultName(result)));
}

void VaultPart::onLastPassFillResult(BrowserWidget *browser, const QString &result)
{
    if (!browser || !m_pendingAutoFill || m_pendingAutoFill.data() != browser)
        return;
    const QPoint point = m_pendingAutoFillPoint;
    const QPointer<BrowserWidget> target = m_pendingAutoFill;
    m_pendingAutoFill.clear();
    if (result == QLatin1String("no-fields")) {
        navLog(QStringLiteral("LP_CLICK_BRANCH: auto-fill found no fields, picker"));
        showLastPassPicker({}, target, point, true, QString());
    }
}
