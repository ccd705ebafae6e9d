#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>

class QWebChannel;
class QWebEnginePage;

// The page bridge: every main-frame document of the page gets `window.CefViewClient` with
// `invoke(name, ...args)`. Arguments become texts (undefined and null give ""), calls made
// before the channel is up are queued and delivered in order. Subframes get no bridge.
class PageBridge : public QObject
{
    Q_OBJECT

public:
    explicit PageBridge(QWebEnginePage *page);

    // The script injected at document creation (qwebchannel.js wrapped with the stub).
    static QString bridgeScript();

    // Called by the page through the channel. `href` is what the document says its address is;
    // it is only trusted when it agrees with the page's committed address.
    Q_INVOKABLE void invoke(const QString &name, const QVariantList &args, const QString &href);

Q_SIGNALS:
    // `sender` is the page's committed address, or empty when the document's own address
    // disagrees with it (a stale call from a document that is being replaced, or a forgery).
    void invoked(const QString &name, const QStringList &args, const QUrl &sender);

private:
    QWebEnginePage *m_page;
    QWebChannel *m_channel;
};
