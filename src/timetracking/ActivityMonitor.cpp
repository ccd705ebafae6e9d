#include "timetracking/ActivityMonitor.h"

#include <QTimer>

ActivityMonitor::ActivityMonitor(QObject *parent)
    : QObject(parent)
{
    m_probeTimer = new QTimer(this);
    m_probeTimer->setInterval(ProbeIntervalMs);
    connect(m_probeTimer, &QTimer::timeout, this, &ActivityMonitor::probeRequested);
    m_probeTimer->start();
}

void ActivityMonitor::setIdleTimeoutSeconds(int seconds)
{
    m_idleTimeoutMs = seconds * 1000;
}

void ActivityMonitor::setAudioPreventsIdle(bool prevents)
{
    m_audioPreventsIdle = prevents;
}

QString ActivityMonitor::injectionJavaScript()
{
    return QStringLiteral(R"JS((function() {
  if (window.__tessaravineActivityInjected) return;
  window.__tessaravineActivityInjected = true;
  window.__tessaravineLastActivity = Date.now();
  var mark = function() { window.__tessaravineLastActivity = Date.now(); };
  ['mousemove', 'keydown', 'scroll', 'click', 'touchstart'].forEach(function(name) {
    document.addEventListener(name, mark, {passive: true, capture: true});
  });
})();)JS");
}

QString ActivityMonitor::probeJavaScript()
{
    return QStringLiteral(R"JS((function() {
  var idle = Date.now() - (window.__tessaravineLastActivity || 0);
  var media = Array.prototype.some.call(document.querySelectorAll('video,audio'),
                                        function(m) { return !m.paused; });
  if (window.CefViewClient && window.CefViewClient.invoke)
    window.CefViewClient.invoke('ACTIVITY', JSON.stringify({idleMs: idle, mediaPlaying: media}));
})();)JS");
}

void ActivityMonitor::onProbeResult(qint64 idleMs, bool mediaPlaying)
{
    m_mediaPlaying = mediaPlaying;
    const bool idle = !(mediaPlaying && m_audioPreventsIdle) && idleMs > m_idleTimeoutMs;
    if (idle == m_idle)
        return;
    m_idle = idle;
    Q_EMIT idleStateChanged(idle);
}

void ActivityMonitor::onWindowFocusChanged(bool hasFocus)
{
    if (hasFocus == m_windowFocused)
        return;
    m_windowFocused = hasFocus;
    Q_EMIT windowFocusChanged(hasFocus);
}
