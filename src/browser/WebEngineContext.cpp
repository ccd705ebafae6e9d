#include "WebEngineContext.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlScheme>

#include <unistd.h>

#include "browser/EngineView.h"
#include "browser/LocalSchemeHandler.h"
#include "core/AppPaths.h"
#include "core/Ids.h"
#include "core/PrivateFiles.h"

namespace {

WebEngineContext *s_instance = nullptr;

const char kScheme[] = "tsrv";

bool validPort(const QString &text)
{
    bool ok = false;
    const int port = text.trimmed().toInt(&ok);
    return ok && port > 0 && port < 65536;
}

void applyDefaultSettings(QWebEngineSettings *settings)
{
    // PDFs are routed to the bundled viewer (a navigation to a PDF then arrives as a download).
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);
    settings->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, true);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, true);
    settings->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, true);
}

} // namespace

WebEngineContext::WebEngineContext(QObject *parent)
    : QObject(parent)
{
    if (s_instance)
        qWarning() << "[WebEngine] a second context replaces the first";
    s_instance = this;
}

WebEngineContext::~WebEngineContext()
{
    // A page outliving its profile crashes the engine at exit and loses unflushed data, so any
    // page still around goes first.
    int leftovers = 0;
    for (const QPointer<QWebEnginePage> &page : std::as_const(m_pages)) {
        if (!page)
            continue;
        ++leftovers;
        if (auto *view = qobject_cast<EngineView *>(page->parent()))
            view->releasePage();
        else
            delete page.data();
    }
    if (leftovers)
        qWarning() << "[WebEngine]" << leftovers << "page(s) still open at shutdown, deleted first";
    m_pages.clear();

    const QStringList storageIds = m_profiles.keys();
    const QList<QWebEngineProfile *> profiles = m_profiles.values();
    m_profiles.clear();
    for (QWebEngineProfile *profile : profiles)
        delete profile;
    // The engine makes most of its files owner-only but not all ("Visited Links" takes the
    // umask's rights); the folders above keep them from others meanwhile.
    for (const QString &storageId : storageIds)
        PrivateFiles::narrowTree(storagePath(storageId));
    delete m_quarantineProfile;
    m_quarantineProfile = nullptr;
    qDeleteAll(m_handlers);
    m_handlers.clear();

    if (s_instance == this)
        s_instance = nullptr;
}

WebEngineContext *WebEngineContext::instance()
{
    return s_instance;
}

QString WebEngineContext::userAgent()
{
    return QStringLiteral("Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/537.36 "
                          "(KHTML, like Gecko) Chrome/142.0.0.0 Safari/537.36");
}

QString WebEngineContext::localScheme()
{
    return QString::fromLatin1(kScheme);
}

QStringList WebEngineContext::chromiumSwitches(const QStringList &extraSwitches, bool runningAsRoot)
{
    QStringList switches;
    for (const QString &s : extraSwitches) {
        // Debugging is only ever opened through remoteDebuggingAddress().
        if (s.startsWith(QLatin1String("--remote-debugging")))
            continue;
        switches << s;
    }
    // Chromium refuses to start as root with its sandbox; a normal user keeps the sandbox.
    if (runningAsRoot && !switches.contains(QStringLiteral("--no-sandbox")))
        switches << QStringLiteral("--no-sandbox");
    return switches;
}

QString WebEngineContext::remoteDebuggingAddress(const QString &port)
{
    if (!validPort(port))
        return {};
    return QStringLiteral("127.0.0.1:%1").arg(port.trimmed().toInt());
}

void WebEngineContext::prepareProcess(const QStringList &extraSwitches)
{
    static bool registered = false;
    if (!registered) {
        registered = true;
        QWebEngineUrlScheme scheme(kScheme);
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
        scheme.setDefaultPort(QWebEngineUrlScheme::PortUnspecified);
        scheme.setFlags(QWebEngineUrlScheme::SecureScheme |
                        QWebEngineUrlScheme::LocalAccessAllowed | QWebEngineUrlScheme::CorsEnabled);
        QWebEngineUrlScheme::registerScheme(scheme);
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);

    const QString port = qEnvironmentVariable("TSV_REMOTE_DEBUGGING_PORT");
    const bool root = ::geteuid() == 0;
    if (!port.isEmpty() && !validPort(port))
        qWarning().noquote() << "[WebEngine] TSV_REMOTE_DEBUGGING_PORT is not a port:" << port;
    // Remote debugging gives full control of every signed-in profile: only our own explicit
    // variable turns it on, and then only on the loopback address.
    qunsetenv("QTWEBENGINE_REMOTE_DEBUGGING");
    const QString address = remoteDebuggingAddress(port);
    if (!address.isEmpty()) {
        qputenv("QTWEBENGINE_REMOTE_DEBUGGING", address.toLatin1());
        qWarning().noquote() << "[WebEngine] remote debugging on" << address;
    }

    const QStringList switches = chromiumSwitches(extraSwitches, root);
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").trimmed();
    for (const QString &s : switches) {
        if (!flags.isEmpty())
            flags += ' ';
        flags += s.toLocal8Bit();
    }
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    if (root)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

bool WebEngineContext::isValidStorageId(const QString &storageId)
{
    return Ids::isValidId(storageId);
}

QString WebEngineContext::storagePath(const QString &storageId)
{
    return AppPaths::dataDir() + QStringLiteral("/cef_cache/Profile_") + storageId;
}

LocalSchemeHandler *WebEngineContext::handlerFor(QWebEngineProfile *profile)
{
    LocalSchemeHandler *handler = m_handlers.value(profile);
    if (!handler) {
        // Not a child of the profile: the context deletes handlers after the profiles.
        handler = new LocalSchemeHandler;
        m_handlers.insert(profile, handler);
        profile->installUrlSchemeHandler(kScheme, handler);
    }
    return handler;
}

QWebEngineProfile *WebEngineContext::profileFor(const QString &storageId)
{
    if (!isValidStorageId(storageId)) {
        qWarning().noquote() << "[WebEngine] invalid storage id" << storageId.left(80)
                             << "- using a temporary profile";
        if (!m_quarantineProfile) {
            m_quarantineProfile = new QWebEngineProfile(static_cast<QObject *>(nullptr));
            m_quarantineProfile->setHttpUserAgent(userAgent());
            applyDefaultSettings(m_quarantineProfile->settings());
            handlerFor(m_quarantineProfile);
        }
        return m_quarantineProfile;
    }
    if (QWebEngineProfile *existing = m_profiles.value(storageId))
        return existing;

    const QString path = storagePath(storageId);
    // Cookies and sign-ins live here: the engine makes its own files owner-only, and the folders
    // above them must be too.
    if (!PrivateFiles::makeFolder(QFileInfo(path).path()) || !PrivateFiles::makeFolder(path))
        qWarning().noquote() << "[WebEngine] cannot prepare the storage folder" << path;
    // A run that ended without its quit (a crash, kill -9) left the files the engine makes with
    // the umask's rights as wide as they were made; the engine keeps such a file once it exists.
    // They lie at the top of the folder, so the caches below need no walk at every start.
    const QFileInfoList entries =
        QDir(path).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QFileInfo &entry : entries)
        PrivateFiles::narrow(entry.filePath());
    // Parentless: the destructor decides the order (pages, then profiles).
    auto *profile = new QWebEngineProfile(QStringLiteral("Profile_") + storageId, nullptr);
    profile->setPersistentStoragePath(path);
    profile->setCachePath(path + QStringLiteral("/Cache"));
    profile->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
    profile->setHttpUserAgent(userAgent());
    profile->setDownloadPath(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
    applyDefaultSettings(profile->settings());
    handlerFor(profile);
    m_profiles.insert(storageId, profile);
    return profile;
}

void WebEngineContext::installFolderMapping(const QString &storageId, const QString &host,
                                            const QString &folder)
{
    if (host.isEmpty() || folder.isEmpty())
        return;
    handlerFor(profileFor(storageId))->mapHost(host, folder);
}

void WebEngineContext::registerPage(QWebEnginePage *page)
{
    m_pages.removeAll(QPointer<QWebEnginePage>());
    m_pages.append(page);
}
