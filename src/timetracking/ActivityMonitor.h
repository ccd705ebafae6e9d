#pragma once

#include <QObject>
#include <QString>

class QTimer;

// Decides whether the person is idle in the page on screen. A script injected into every page
// notes the time of the last input; every 30 s the main window runs the probe script in the view
// on screen, whose "ACTIVITY" answer comes back to onProbeResult.
class ActivityMonitor : public QObject
{
    Q_OBJECT
public:
    static constexpr int ProbeIntervalMs = 30000;

    explicit ActivityMonitor(QObject *parent = nullptr);

    void setIdleTimeoutSeconds(int seconds);
    void setAudioPreventsIdle(bool prevents);
    int idleTimeoutMs() const { return m_idleTimeoutMs; }
    bool isIdle() const { return m_idle; }

    // Run in every page's main frame at each load end; a second run in the same document does
    // nothing.
    static QString injectionJavaScript();
    // Answers with the page command "ACTIVITY" {idleMs, mediaPlaying}. A page the injection has
    // not reached yet reports the milliseconds since 1970, so it counts as idle.
    static QString probeJavaScript();

public Q_SLOTS:
    void onProbeResult(qint64 idleMs, bool mediaPlaying);
    void onWindowFocusChanged(bool hasFocus);

Q_SIGNALS:
    void idleStateChanged(bool isIdle);
    void windowFocusChanged(bool hasFocus);
    void probeRequested();

private:
    QTimer *m_probeTimer = nullptr;
    bool m_windowFocused = true;
    bool m_idle = false;
    bool m_mediaPlaying = false;
    bool m_audioPreventsIdle = true;
    int m_idleTimeoutMs = 300000;
};
