#pragma once

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

class PageBridge;

// The page of every engine view: it refuses to let a generated page (on the local scheme)
// navigate its own view to an outside address; http, https and mailto links from such a page
// are handed to the desktop instead.
class EnginePage : public QWebEnginePage
{
    Q_OBJECT

public:
    explicit EnginePage(QWebEngineProfile *profile, QObject *parent = nullptr);

    // The target of the last main-frame navigation the page accepted (redirects included).
    QUrl lastMainFrameNavigation() const { return m_lastMainFrameNavigation; }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                  int lineNumber, const QString &sourceID) override;

private:
    QUrl m_lastMainFrameNavigation;
};

// The engine view a BrowserWidget (or a popup window) holds. It exposes the three knobs the
// callers use: drops, drags and serving a local folder under a virtual host.
class EngineView : public QWebEngineView
{
    Q_OBJECT

public:
    // The page is created on the engine profile of `storageId` (see WebEngineContext).
    explicit EngineView(const QString &storageId, QWidget *parent = nullptr);
    // Wraps an existing page (popups the engine created); takes ownership of it.
    EngineView(const QString &storageId, EnginePage *page, QWidget *parent = nullptr);
    ~EngineView() override;

    QString storageId() const { return m_storageId; }
    // Null once the page is gone (the web-engine context deletes pages still open when it
    // shuts down); the view is then dead and shows nothing.
    EnginePage *enginePage() const { return m_page.data(); }
    PageBridge *bridge() const { return m_bridge; }

    // Detaches and deletes the page (the engine context does this at shutdown so the page goes
    // before its profile). The view stays empty afterwards.
    void releasePage();

    void setAllowDrag(bool allow);
    bool allowDrag() const { return m_allowDrag; }

    // Serves `folder` under the host of `origin` ("tsrv://profile-pages", or a bare host) on the
    // local scheme. The mapping belongs to the engine profile, so every view of it can load
    // it; `priority` has no meaning for this engine and is ignored.
    void addLocalFolderResource(const QString &folder, const QString &origin, int priority = 0);

Q_SIGNALS:
    // "Open Link in New Tab" of the context menu.
    void openLinkInNewTabRequested(const QUrl &url);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void init();

    QString m_storageId;
    QPointer<EnginePage> m_page;
    PageBridge *m_bridge = nullptr;
    bool m_allowDrag = true;
};
