// The generated bridge pages: the home page with the relay status, the setup guide and the
// settings form; the session page, a terminal on one session's relay channel; the copy of the
// terminal library they load; and the scripts that bring them the theme and the configuration.
#include "bridge/TidewranglerManager.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QStandardPaths>

#include "core/JsonFile.h"
#include "core/PageScript.h"

namespace {

const QString Tag = QStringLiteral("[Tidewrangler]");

QString resourceText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("[Tidewrangler] Missing page resource: %s", qPrintable(path));
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

QString htmlEscaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// A link to a page of the product's site, or the text alone without a site.
QString siteLink(const QUrl &base, const QString &path, const QString &text,
                 const QString &id = QString())
{
    const QString idAttribute =
        id.isEmpty() ? QString() : QStringLiteral(" id=\"%1\"").arg(htmlEscaped(id));
    if (base.isEmpty())
        return QStringLiteral("<span%1>%2</span>").arg(idAttribute, htmlEscaped(text));
    QUrl url = base;
    url.setPath(base.path() + path);
    return QStringLiteral("<a href=\"#\" class=\"ext-link\"%1 data-href=\"%2\">%3</a>")
        .arg(idAttribute, htmlEscaped(url.toString(QUrl::FullyEncoded)), htmlEscaped(text));
}

bool writePage(const QString &path, const QString &text)
{
    return JsonFile::saveBytes(path, text.toUtf8(), Tag);
}

} // namespace

QString TidewranglerManager::htmlDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/tidewrangler");
}

QString TidewranglerManager::homePageUrl() const
{
    return QStringLiteral("tsrv://tidewrangler/home.html");
}

QString TidewranglerManager::sessionPageUrl(const QString &) const
{
    return QStringLiteral("tsrv://tidewrangler/session.html");
}

QString TidewranglerManager::vendorSourceDir()
{
    return QStringLiteral(":/tidewrangler/vendor");
}

void TidewranglerManager::generateHtmlPages()
{
    QDir().mkpath(htmlDir());
    ensureVendorAssets();
    generateHomePage();
    generateSessionPage();
}

void TidewranglerManager::ensureVendorAssets()
{
    m_lastVendorCopies = 0;
    const QString source = vendorSourceDir();
    const QString destination = htmlDir() + QStringLiteral("/vendor");
    if (!QFileInfo(source).isDir()) {
        qWarning("[Tidewrangler] Vendor source missing — xterm assets unavailable: %s",
                 qPrintable(source));
        return;
    }
    QDir().mkpath(destination);
    QDirIterator walk(source, QDir::Files, QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString from = walk.next();
        const QFileInfo sourceInfo = walk.fileInfo();
        const QString relative = from.mid(source.size() + 1);
        const QString to = destination + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(to).absolutePath());
        const QFileInfo target(to);
        // The resource's time is the one rcc stored: the build's copy of the file.
        if (target.exists() && target.lastModified() >= sourceInfo.lastModified())
            continue;
        if (target.exists())
            QFile::remove(to);
        if (!QFile::copy(from, to)) {
            qWarning("[Tidewrangler] Failed to copy vendor asset: %s → %s", qPrintable(from),
                     qPrintable(to));
            continue;
        }
        // Copies of resources are read-only; the next newer copy must be able to replace them.
        QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                      QFileDevice::ReadGroup | QFileDevice::ReadOther);
        ++m_lastVendorCopies;
    }
}

void TidewranglerManager::generateHomePage()
{
    QString html = resourceText(QStringLiteral(":/tidewrangler/pages/home.html"));
    const QString theme = m_themeCss ? m_themeCss() : QString();
    html.replace(QStringLiteral("<style>"), QStringLiteral("<style>\n") + theme);
    html.replace(QStringLiteral("{{RELAY_LINK}}"),
                 siteLink(m_websiteBase, QStringLiteral("/tidewrangler/relay"),
                          QStringLiteral("The relay's source repository")));
    html.replace(QStringLiteral("{{APK_LINK}}"),
                 siteLink(m_websiteBase, QStringLiteral("/tidewrangler/android"),
                          QStringLiteral("Download the APK"), QStringLiteral("apkLink")));
    html.replace(QStringLiteral("{{ANDROID_LINK}}"),
                 siteLink(m_websiteBase, QStringLiteral("/tidewrangler/android"),
                          QStringLiteral("Download Tidewrangler for Android")));
    const QString path = htmlDir() + QStringLiteral("/home.html");
    if (writePage(path, html))
        qDebug("[Tidewrangler] Home page generated: %s", qPrintable(path));
    else
        qWarning("[Tidewrangler] Failed to write home page: %s", qPrintable(path));
}

QString TidewranglerManager::sessionPageCss() const
{
    return resourceText(QStringLiteral(":/tidewrangler/pages/session.css"));
}

QString TidewranglerManager::sessionPageScript() const
{
    return resourceText(QStringLiteral(":/tidewrangler/pages/session.js"));
}

void TidewranglerManager::generateSessionPage()
{
    const QString theme = m_themeCss ? m_themeCss() : QString();
    const QString html =
        QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"UTF-8\">\n"
                       "<title>Tidewrangler Session</title>\n"
                       "<link rel=\"stylesheet\" href=\"vendor/xterm/xterm.css\">\n"
                       "<script src=\"vendor/xterm/xterm.js\"></script>\n"
                       "<script src=\"vendor/xterm/xterm-addon-fit.js\"></script>\n"
                       "<style>\n") +
        theme + QStringLiteral("\n") + sessionPageCss() +
        QStringLiteral(
            "</style>\n</head>\n<body>\n"
            "<div class=\"header\">\n"
            "  <div id=\"sessionTitle\" class=\"session-title\" "
            "onclick=\"renameSession()\">Session</div>\n"
            "  <span id=\"statusBadge\" class=\"session-status-badge\"></span>\n"
            "  <button id=\"stopBtn\" class=\"btn btn-danger stop-btn\" "
            "title=\"Send Ctrl-C to claude\" onclick=\"sendInterrupt()\">Interrupt</button>\n"
            "</div>\n"
            "<div id=\"connBanner\" class=\"connection-banner\">Reconnecting to relay...</div>\n"
            "<div id=\"terminal\"></div>\n<script>\n") +
        sessionPageScript() + QStringLiteral("</script>\n</body>\n</html>\n");
    const QString path = htmlDir() + QStringLiteral("/session.html");
    if (writePage(path, html))
        qDebug("[Tidewrangler] Session page generated: %s", qPrintable(path));
    else
        qWarning("[Tidewrangler] Failed to write session page: %s", qPrintable(path));
}

QString TidewranglerManager::themeUpdateJs() const
{
    return PageScript::themeStyleScript(m_themeCss ? m_themeCss() : QString());
}

QString TidewranglerManager::homeInjectionScript() const
{
    return QStringLiteral("window.__twConfig = %1; if (window.__twInit) window.__twInit();")
        .arg(PageScript::jsonArg(QJsonDocument::fromJson(pageConfigJson().toUtf8()).object()));
}

QString TidewranglerManager::sessionInjectionScript(const QString &channelId) const
{
    return QStringLiteral("window.__twConfig = Object.assign(%1, {channelId: %2, channelName: %3});"
                          " if (window.__twInit) window.__twInit();")
        .arg(PageScript::jsonArg(QJsonDocument::fromJson(pageConfigJson().toUtf8()).object()),
             PageScript::jsonArg(channelId), PageScript::jsonArg(sessionName(channelId)));
}
