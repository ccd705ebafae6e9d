#include "PageBridge.h"

#include <QDebug>
#include <QFile>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace {

const char kStub[] = R"JS(
  if (window.CefViewClient) return;
  var queue = [];
  var bridge = null;
  function forward(name, args) {
    try { bridge.invoke(name, args, String(window.location.href)); } catch (e) {}
  }
  var client = {
    invoke: function (name) {
      var args = [];
      for (var i = 1; i < arguments.length; ++i) {
        var a = arguments[i];
        args.push(a === undefined || a === null ? '' : String(a));
      }
      name = String(name);
      if (bridge) forward(name, args); else queue.push([name, args]);
    }
  };
  Object.defineProperty(window, 'CefViewClient',
                        { value: Object.freeze(client), writable: false, configurable: false });
  var attempts = 0;
  function connect() {
    if (typeof qt === 'undefined' || !qt.webChannelTransport) {
      if (++attempts < 200) setTimeout(connect, 25);
      return;
    }
    new QWebChannel(qt.webChannelTransport, function (channel) {
      bridge = channel.objects.__bridge;
      while (queue.length) { var c = queue.shift(); forward(c[0], c[1]); }
    });
  }
  connect();
)JS";

bool sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port() == b.port();
}

} // namespace

PageBridge::PageBridge(QWebEnginePage *page)
    : QObject(page)
    , m_page(page)
    , m_channel(new QWebChannel(this))
{
    m_channel->registerObject(QStringLiteral("__bridge"), this);
    page->setWebChannel(m_channel, QWebEngineScript::MainWorld);

    QWebEngineScript script;
    script.setName(QStringLiteral("tsv-page-bridge"));
    script.setSourceCode(bridgeScript());
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    page->scripts().insert(script);
}

QString PageBridge::bridgeScript()
{
    static const QString source = []() -> QString {
        QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
        QString channelJs;
        if (file.open(QIODevice::ReadOnly))
            channelJs = QString::fromUtf8(file.readAll());
        else
            qWarning() << "[PageBridge] qwebchannel.js is missing from the Qt resources";
        // One function scope: the page never sees QWebChannel, only the frozen client.
        return QStringLiteral("(function () {\n") + channelJs + QStringLiteral("\n") +
               QString::fromUtf8(kStub) + QStringLiteral("\n})();");
    }();
    return source;
}

void PageBridge::invoke(const QString &name, const QVariantList &args, const QString &href)
{
    QStringList texts;
    texts.reserve(args.size());
    for (const QVariant &v : args)
        texts << v.toString();
    const QUrl committed = m_page->url();
    const QUrl claimed(href);
    QUrl sender;
    if (sameOrigin(committed, claimed))
        sender = committed;
    emit invoked(name, texts, sender);
}
