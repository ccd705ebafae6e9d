#include "EngineView.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDebug>
#include <QMenu>
#include <QRegularExpression>
#include <QWebEngineContextMenuRequest>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

#include "browser/BrowserWidget.h"
#include "browser/PageBridge.h"
#include "browser/WebEngineContext.h"
#include "core/HeldSecrets.h"
#include "core/NavLog.h"

namespace {

const char kNoDragScriptName[] = "tsv-no-drag";
// The flag lets a later setAllowDrag(true) switch the listener off in the open document.
const char kNoDragScript[] = R"JS(
(function () {
  window.__tsvNoDrag = true;
  if (window.__tsvNoDragInstalled) return;
  window.__tsvNoDragInstalled = true;
  document.addEventListener('dragstart', function (e) {
    if (window.__tsvNoDrag) e.preventDefault();
  }, true);
})();
)JS";

QWebEngineProfile *profileOrDefault(const QString &storageId)
{
    if (WebEngineContext *context = WebEngineContext::instance())
        return context->profileFor(storageId);
    qWarning() << "[EngineView] no web-engine context; using the default profile";
    return QWebEngineProfile::defaultProfile();
}

bool isGeneratedPage(const QUrl &url)
{
    if (url.scheme() != WebEngineContext::localScheme())
        return false;
    const QString host = url.host().toLower();
    return host == QLatin1String(BrowserWidget::ProfilePagesHost) ||
           host == QLatin1String(BrowserWidget::TidewranglerHost);
}

// A page's message shortened for the log, its addresses redacted and the held secrets masked. It
// is cut only between words: an address cut short before redaction would lose the "@" that marks
// its user name as such, and a secret cut short would not be recognised.
QString loggableMessage(const QString &message)
{
    constexpr int Scanned = 4000;
    constexpr int Logged = 300;
    QString head = message.left(Scanned);
    if (head.size() < message.size()) {
        static const QRegularExpression blank(QStringLiteral("\\s"));
        const qsizetype cut = head.lastIndexOf(blank);
        head = cut > 0 ? head.left(cut) : QString();
    }
    return HeldSecrets::scrubbed(redactedText(head)).left(Logged);
}

} // namespace

EnginePage::EnginePage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent)
{
    if (WebEngineContext *context = WebEngineContext::instance())
        context->registerPage(this);
}

bool EnginePage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    // A generated page keeps its bridge powers only while it shows its own host, so the page
    // itself may not take its view to another address; the user gets it in the desktop's
    // browser instead. Loads started by the program (typed) and history moves are not affected.
    if (isMainFrame && isGeneratedPage(this->url()) && !isGeneratedPage(url) &&
        url.scheme() != WebEngineContext::localScheme() &&
        (type == NavigationTypeLinkClicked || type == NavigationTypeFormSubmitted ||
         type == NavigationTypeRedirect || type == NavigationTypeOther)) {
        BrowserWidget::openExternally(url);
        return false;
    }
    const bool accepted = QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    if (accepted && isMainFrame)
        m_lastMainFrameNavigation = url;
    return accepted;
}

void EnginePage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level,
                                          const QString &message, int lineNumber,
                                          const QString &sourceID)
{
    // Page messages can carry whatever the page holds (tokens, mail): only errors are logged,
    // shortened, every address in them, the source's included, in its redacted form, and
    // without any secret the program holds (a page may quote a relay that quoted its token).
    if (level != ErrorMessageLevel)
        return;
    qDebug().noquote() << "[WebPage]"
                       << redactedUrl(QUrl(sourceID)) + QLatin1Char(':') +
                              QString::number(lineNumber)
                       << loggableMessage(message);
}

EngineView::EngineView(const QString &storageId, QWidget *parent)
    : QWebEngineView(parent)
    , m_storageId(storageId)
{
    m_page = new EnginePage(profileOrDefault(storageId), this);
    init();
}

EngineView::EngineView(const QString &storageId, EnginePage *page, QWidget *parent)
    : QWebEngineView(parent)
    , m_storageId(storageId)
    , m_page(page)
{
    m_page->setParent(this);
    init();
}

EngineView::~EngineView()
{
    releasePage();
}

void EngineView::releasePage()
{
    // The view refers to its page until told otherwise, so it is detached before the delete.
    EnginePage *page = m_page.data();
    if (!page)
        return;
    m_page = nullptr;
    m_bridge = nullptr;
    setPage(nullptr);
    delete page;
}

void EngineView::init()
{
    m_bridge = new PageBridge(m_page);
    setPage(m_page);
}

void EngineView::setAllowDrag(bool allow)
{
    if (allow == m_allowDrag || !m_page)
        return;
    m_allowDrag = allow;
    QWebEngineScriptCollection &scripts = m_page->scripts();
    const QList<QWebEngineScript> existing = scripts.find(QString::fromLatin1(kNoDragScriptName));
    for (const QWebEngineScript &s : existing)
        scripts.remove(s);
    if (!allow) {
        QWebEngineScript script;
        script.setName(QString::fromLatin1(kNoDragScriptName));
        script.setSourceCode(QString::fromLatin1(kNoDragScript));
        script.setInjectionPoint(QWebEngineScript::DocumentCreation);
        script.setWorldId(QWebEngineScript::ApplicationWorld);
        script.setRunsOnSubFrames(true);
        scripts.insert(script);
    }
    m_page->runJavaScript(allow ? QStringLiteral("window.__tsvNoDrag = false;")
                                : QString::fromLatin1(kNoDragScript),
                          QWebEngineScript::ApplicationWorld);
}

void EngineView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QWebEngineContextMenuRequest *request = lastContextMenuRequest();
    const QUrl link = request ? request->linkUrl() : QUrl();
    if (link.isValid() && !link.isEmpty()) {
        auto *open = new QAction(tr("Open Link in New Tab"), menu);
        connect(open, &QAction::triggered, this,
                [this, link] { emit openLinkInNewTabRequested(link); });
        const QList<QAction *> actions = menu->actions();
        menu->insertAction(actions.isEmpty() ? nullptr : actions.first(), open);
        if (!actions.isEmpty())
            menu->insertSeparator(actions.first());
    }
    menu->popup(event->globalPos());
}

void EngineView::addLocalFolderResource(const QString &folder, const QString &origin, int priority)
{
    Q_UNUSED(priority)
    QString host = origin;
    if (origin.contains(QLatin1String("://")))
        host = QUrl(origin).host();
    host = host.trimmed().toLower();
    WebEngineContext *context = WebEngineContext::instance();
    if (!context || host.isEmpty()) {
        qWarning().noquote() << "[EngineView] cannot map" << folder << "under"
                             << redactedText(origin);
        return;
    }
    context->installFolderMapping(m_storageId, host, folder);
}
