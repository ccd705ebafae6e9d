#include "platform/UsageSampler.h"

#include <QByteArray>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QMutex>

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/proplist.h>
#include <pulse/subscribe.h>
#include <pulse/thread-mainloop.h>
#include <xcb/screensaver.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <unistd.h>

namespace {

const char *const Tag = "[UsageSampler]";

// The parent of `pid` from /proc/<pid>/stat (0 when unknown). The command name in the second
// field may hold blanks and parentheses, so the fields are read after the last ")".
pid_t parentOf(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.read(1024);
    const int close = line.lastIndexOf(')');
    if (close < 0)
        return 0;
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    return fields.size() > 1 ? pid_t(fields.at(1).toLong()) : 0;
}

// The base name of the process's program file, empty when it cannot be read (another user's
// process, or one that is gone).
QString exeBaseName(pid_t pid)
{
    const QString target = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    QString name = QFileInfo(target).fileName();
    // A program replaced while running: "/usr/bin/x (deleted)".
    if (name.endsWith(QLatin1String(" (deleted)")))
        name.chop(10);
    return name;
}

// Plays sound now: the uncorked sink inputs, kept up to date by a subscription running in
// libpulse's own thread. No server (or one that goes away): nothing plays.
class PulseWatcher
{
public:
    struct Stream
    {
        pid_t pid = 0;
        QString name;
        QString binary;
    };

    PulseWatcher()
    {
        m_loop = pa_threaded_mainloop_new();
        if (!m_loop)
            return;
        m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "Tessaravine");
        if (!m_context)
            return;
        pa_context_set_state_callback(m_context, &PulseWatcher::onState, this);
        // Never start a server of our own: that would be a child process per program run.
        if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            qInfo("%s no PulseAudio server; sound of other programs is not seen", Tag);
            return;
        }
        if (pa_threaded_mainloop_start(m_loop) < 0)
            qWarning("%s cannot start the PulseAudio thread", Tag);
        else
            m_running = true;
    }

    ~PulseWatcher()
    {
        if (m_loop && m_running)
            pa_threaded_mainloop_stop(m_loop);
        if (m_context) {
            pa_context_disconnect(m_context);
            pa_context_unref(m_context);
        }
        if (m_loop)
            pa_threaded_mainloop_free(m_loop);
    }

    QList<Stream> playing() const
    {
        QMutexLocker lock(&m_mutex);
        return m_playing;
    }

private:
    // One listing: a subscription event may start a new one before the last has ended.
    struct Listing
    {
        PulseWatcher *watcher;
        QList<Stream> streams;
    };

    static void onState(pa_context *context, void *data)
    {
        auto *self = static_cast<PulseWatcher *>(data);
        switch (pa_context_get_state(context)) {
        case PA_CONTEXT_READY:
            pa_context_set_subscribe_callback(context, &PulseWatcher::onEvent, self);
            if (pa_operation *op = pa_context_subscribe(context, PA_SUBSCRIPTION_MASK_SINK_INPUT,
                                                        nullptr, nullptr))
                pa_operation_unref(op);
            self->list(context);
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED: {
            QMutexLocker lock(&self->m_mutex);
            self->m_playing.clear();
            break;
        }
        default:
            break;
        }
    }

    static void onEvent(pa_context *context, pa_subscription_event_type_t, uint32_t, void *data)
    {
        static_cast<PulseWatcher *>(data)->list(context);
    }

    void list(pa_context *context)
    {
        auto *listing = new Listing{this, {}};
        pa_operation *op =
            pa_context_get_sink_input_info_list(context, &PulseWatcher::onInput, listing);
        if (op)
            pa_operation_unref(op);
        else
            delete listing;
    }

    static void onInput(pa_context *, const pa_sink_input_info *info, int eol, void *data)
    {
        auto *listing = static_cast<Listing *>(data);
        if (eol != 0) {
            // eol < 0: the listing failed; the last complete one stays.
            if (eol > 0) {
                QMutexLocker lock(&listing->watcher->m_mutex);
                listing->watcher->m_playing = listing->streams;
            }
            delete listing;
            return;
        }
        if (!info || info->corked)
            return;
        Stream s;
        if (const char *pid = pa_proplist_gets(info->proplist, PA_PROP_APPLICATION_PROCESS_ID))
            s.pid = pid_t(std::strtol(pid, nullptr, 10));
        if (const char *name = pa_proplist_gets(info->proplist, PA_PROP_APPLICATION_NAME))
            s.name = QString::fromUtf8(name);
        if (const char *bin = pa_proplist_gets(info->proplist, PA_PROP_APPLICATION_PROCESS_BINARY))
            s.binary = QString::fromUtf8(bin);
        listing->streams.append(s);
    }

    pa_threaded_mainloop *m_loop = nullptr;
    pa_context *m_context = nullptr;
    bool m_running = false;
    mutable QMutex m_mutex;
    QList<Stream> m_playing;
};

class X11UsageSource : public UsageSampleSource
{
public:
    X11UsageSource()
    {
        m_ownPid = getpid();
        m_ownId = exeBaseName(m_ownPid);
        const QByteArray session = qgetenv("XDG_SESSION_TYPE");
        if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || session == "wayland") {
            qInfo("%s Wayland session: time in other programs is not recorded", Tag);
            return;
        }
        if (qEnvironmentVariableIsEmpty("DISPLAY")) {
            qInfo("%s no X display: time in other programs is not recorded", Tag);
            return;
        }
        int screenNumber = 0;
        m_conn = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(m_conn)) {
            qWarning("%s cannot reach the X server: time in other programs is not recorded", Tag);
            return;
        }
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_conn));
        for (int i = 0; i < screenNumber && it.rem; ++i)
            xcb_screen_next(&it);
        if (!it.rem)
            return;
        m_root = it.data->root;
        m_activeAtom = atom("_NET_ACTIVE_WINDOW");
        m_pidAtom = atom("_NET_WM_PID");
        const xcb_query_extension_reply_t *ss = xcb_get_extension_data(m_conn, &xcb_screensaver_id);
        m_hasScreenSaver = ss && ss->present;
        if (!m_hasScreenSaver)
            qInfo("%s the X server has no MIT-SCREEN-SAVER: input idle time reads as 0", Tag);
        m_ok = m_activeAtom != XCB_ATOM_NONE;
        m_pulse = std::make_unique<PulseWatcher>();
    }

    ~X11UsageSource() override
    {
        m_pulse.reset();
        if (m_conn)
            xcb_disconnect(m_conn);
    }

    QString ownId() const override { return m_ownId; }

    bool gather(SystemRawSignals &sample) override
    {
        sample = SystemRawSignals();
        if (!m_ok)
            return false;
        if (xcb_connection_has_error(m_conn)) {
            if (!m_lostReported)
                qWarning("%s the X connection is gone: samples are invalid from now on", Tag);
            m_lostReported = true;
            return false;
        }
        // Both questions in one round trip, then the window's two in a second.
        const xcb_get_property_cookie_t active =
            xcb_get_property(m_conn, 0, m_root, m_activeAtom, XCB_ATOM_WINDOW, 0, 1);
        xcb_screensaver_query_info_cookie_t idle{};
        if (m_hasScreenSaver)
            idle = xcb_screensaver_query_info(m_conn, m_root);

        xcb_window_t window = XCB_WINDOW_NONE;
        if (xcb_get_property_reply_t *r = xcb_get_property_reply(m_conn, active, nullptr)) {
            if (r->format == 32 && xcb_get_property_value_length(r) >= 4)
                window = *static_cast<xcb_window_t *>(xcb_get_property_value(r));
            free(r);
        }
        if (m_hasScreenSaver) {
            if (xcb_screensaver_query_info_reply_t *r =
                    xcb_screensaver_query_info_reply(m_conn, idle, nullptr)) {
                sample.idleSeconds = r->ms_since_user_input / 1000;
                free(r);
            }
        }
        if (window != XCB_WINDOW_NONE)
            readFront(window, sample);

        for (const PulseWatcher::Stream &s : m_pulse->playing()) {
            if (s.pid > 0 && isOurs(s.pid))
                continue;
            QString id = s.pid > 0 ? idOf(s.pid) : QString();
            if (id.isEmpty())
                id = s.binary;
            if (id.isEmpty() || id == m_ownId)
                continue;
            sample.audio.insert(id, s.name.isEmpty() ? id : s.name);
        }
        sample.valid = true;
        return true;
    }

private:
    // Made when missing: a desktop whose window manager starts later still sets them.
    xcb_atom_t atom(const char *name)
    {
        xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(
            m_conn, xcb_intern_atom(m_conn, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(r);
        return a;
    }

    void readFront(xcb_window_t window, SystemRawSignals &sample)
    {
        const xcb_get_property_cookie_t pidCookie =
            xcb_get_property(m_conn, 0, window, m_pidAtom, XCB_ATOM_CARDINAL, 0, 1);
        const xcb_get_property_cookie_t classCookie =
            xcb_get_property(m_conn, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256);
        pid_t pid = 0;
        if (xcb_get_property_reply_t *r = xcb_get_property_reply(m_conn, pidCookie, nullptr)) {
            if (r->format == 32 && xcb_get_property_value_length(r) >= 4)
                pid = pid_t(*static_cast<uint32_t *>(xcb_get_property_value(r)));
            free(r);
        }
        QString wmClass;
        if (xcb_get_property_reply_t *r = xcb_get_property_reply(m_conn, classCookie, nullptr)) {
            // Two NUL-terminated texts: the instance, then the class.
            const QByteArray value(static_cast<const char *>(xcb_get_property_value(r)),
                                   xcb_get_property_value_length(r));
            const QList<QByteArray> parts = value.split('\0');
            if (parts.size() > 1)
                wmClass = QString::fromUtf8(parts.at(1));
            free(r);
        }
        if (pid > 0 && isOurs(pid))
            return;
        QString id = pid > 0 ? idOf(pid) : QString();
        if (id.isEmpty())
            id = wmClass;
        if (id.isEmpty() || id == m_ownId)
            return;
        sample.frontId = id;
        sample.frontName = wmClass.isEmpty() ? id : wmClass;
    }

    // This process or one of its descendants.
    bool isOurs(pid_t pid)
    {
        for (int depth = 0; pid > 1 && depth < 64; ++depth) {
            if (pid == m_ownPid)
                return true;
            pid = parentOf(pid);
        }
        return false;
    }

    QString idOf(pid_t pid)
    {
        const auto it = m_ids.constFind(pid);
        if (it != m_ids.constEnd())
            return it.value();
        if (m_ids.size() > 512)
            m_ids.clear(); // ids of processes long gone, whose numbers come back
        const QString id = exeBaseName(pid);
        if (!id.isEmpty())
            m_ids.insert(pid, id);
        return id;
    }

    xcb_connection_t *m_conn = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    xcb_atom_t m_activeAtom = XCB_ATOM_NONE;
    xcb_atom_t m_pidAtom = XCB_ATOM_NONE;
    bool m_hasScreenSaver = false;
    bool m_ok = false;
    bool m_lostReported = false;
    pid_t m_ownPid = 0;
    QString m_ownId;
    QHash<pid_t, QString> m_ids;
    std::unique_ptr<PulseWatcher> m_pulse;
};

} // namespace

std::unique_ptr<UsageSampleSource> UsageSampleSource::createDefault()
{
    return std::make_unique<X11UsageSource>();
}
