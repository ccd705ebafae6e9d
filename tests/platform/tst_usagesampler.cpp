// The X11 usage source against a real X server: an Xvfb this test starts, windows it makes
// itself, and input sent through XTEST.
#include "platform/UsageSampler.h"
#include "TestKit.h"

#include <QProcess>
#include <QStandardPaths>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

Q_DECLARE_METATYPE(std::optional<QByteArray>)

class TestUsageSampler : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void frontWindow_data();
    void frontWindow();
    void idleTimeFollowsInput();
    void noX11NoSamples_data();
    void noX11NoSamples();

private:
    xcb_atom_t atom(const char *name);
    xcb_window_t makeWindow(const QByteArray &wmClass, qint64 pid);
    void setActive(xcb_window_t window);

    QProcess m_xvfb;
    // Another program, whose window the test puts in front. Started detached: a child of ours
    // would count as part of this program.
    qint64 m_stranger = 0;
    QProcess m_child; // as the web engine's helpers are
    QByteArray m_display;
    std::optional<TestKit::ScopedEnv> m_displayEnv;
    std::optional<TestKit::ScopedEnv> m_waylandEnv;
    std::optional<TestKit::ScopedEnv> m_sessionEnv;
    xcb_connection_t *m_conn = nullptr;
    xcb_window_t m_root = 0;
};

void TestUsageSampler::initTestCase()
{
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    if (xvfb.isEmpty())
        QSKIP("Xvfb is not installed (scripts/install-deps)");
    // -noreset: without it the root window's properties go with the server's last client.
    m_xvfb.start(xvfb,
                 {"-displayfd", "1", "-noreset", "-nolisten", "tcp", "-screen", "0", "640x480x24"});
    QVERIFY(m_xvfb.waitForStarted(5000));
    QTRY_VERIFY_WITH_TIMEOUT(m_xvfb.canReadLine() || m_xvfb.waitForReadyRead(100), 10000);
    m_display = ":" + m_xvfb.readLine().trimmed();
    m_displayEnv.emplace("DISPLAY", m_display);
    m_waylandEnv.emplace("WAYLAND_DISPLAY", std::nullopt);
    m_sessionEnv.emplace("XDG_SESSION_TYPE", QByteArray("x11"));
    m_conn = xcb_connect(m_display.constData(), nullptr);
    QVERIFY(!xcb_connection_has_error(m_conn));
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_conn)).data->root;
    QVERIFY(QProcess::startDetached("sleep", {"60"}, QString(), &m_stranger));
    m_child.start("sleep", {"60"});
    QVERIFY(m_child.waitForStarted(5000));
}

void TestUsageSampler::cleanupTestCase()
{
    if (m_conn)
        xcb_disconnect(m_conn);
    m_child.kill();
    m_child.waitForFinished(3000);
    if (m_stranger > 0)
        ::kill(pid_t(m_stranger), SIGTERM);
    m_xvfb.terminate();
    m_xvfb.waitForFinished(5000);
}

xcb_atom_t TestUsageSampler::atom(const char *name)
{
    xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(
        m_conn, xcb_intern_atom(m_conn, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t a = r->atom;
    free(r);
    return a;
}

xcb_window_t TestUsageSampler::makeWindow(const QByteArray &wmClass, qint64 pid)
{
    const xcb_window_t w = xcb_generate_id(m_conn);
    xcb_create_window(m_conn, XCB_COPY_FROM_PARENT, w, m_root, 0, 0, 100, 100, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    if (!wmClass.isEmpty()) {
        const QByteArray value = QByteArray("instance\0", 9) + wmClass + '\0';
        xcb_change_property(m_conn, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                            uint32_t(value.size()), value.constData());
    }
    if (pid > 0) {
        const uint32_t p = uint32_t(pid);
        xcb_change_property(m_conn, XCB_PROP_MODE_REPLACE, w, atom("_NET_WM_PID"),
                            XCB_ATOM_CARDINAL, 32, 1, &p);
    }
    xcb_map_window(m_conn, w);
    return w;
}

void TestUsageSampler::setActive(xcb_window_t window)
{
    xcb_change_property(m_conn, XCB_PROP_MODE_REPLACE, m_root, atom("_NET_ACTIVE_WINDOW"),
                        XCB_ATOM_WINDOW, 32, 1, &window);
    // A round trip: the property is set before the source asks.
    free(xcb_get_input_focus_reply(m_conn, xcb_get_input_focus(m_conn), nullptr));
}

void TestUsageSampler::frontWindow_data()
{
    QTest::addColumn<QByteArray>("wmClass");
    QTest::addColumn<QString>("owner"); // "stranger", "self", "none"
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    QTest::newRow("program file of the window's process") << QByteArray("Gimp") << "stranger"
                                                          << "sleep"
                                                          << "Gimp";
    QTest::newRow("no pid: the class") << QByteArray("Inkscape") << "none"
                                       << "Inkscape"
                                       << "Inkscape";
    QTest::newRow("our own window is never counted") << QByteArray("Tessaravine") << "self"
                                                     << ""
                                                     << "";
    QTest::newRow("nor our child's") << QByteArray("QtWebEngineProcess") << "child"
                                     << ""
                                     << "";
    QTest::newRow("nothing in front") << QByteArray() << ""
                                      << ""
                                      << "";
}

void TestUsageSampler::frontWindow()
{
    QFETCH(QByteArray, wmClass);
    QFETCH(QString, owner);
    QFETCH(QString, id);
    QFETCH(QString, name);
    const qint64 pid = owner == "stranger" ? m_stranger
                       : owner == "self"   ? qint64(getpid())
                       : owner == "child"  ? m_child.processId()
                                           : 0;
    setActive(owner.isEmpty() ? xcb_window_t(XCB_WINDOW_NONE) : makeWindow(wmClass, pid));
    auto source = UsageSampleSource::createDefault();
    SystemRawSignals sample;
    QVERIFY(source->gather(sample));
    QVERIFY(sample.valid);
    QCOMPARE(sample.frontId, id);
    QCOMPARE(sample.frontName, name);
    QVERIFY(sample.audio.isEmpty()); // no sound server here
}

void TestUsageSampler::idleTimeFollowsInput()
{
    auto source = UsageSampleSource::createDefault();
    SystemRawSignals sample;
    QTest::qWait(2100);
    QVERIFY(source->gather(sample));
    QVERIFY2(sample.idleSeconds >= 2, qPrintable(QString::number(sample.idleSeconds)));
    xcb_test_fake_input(m_conn, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root, 10, 20, 0);
    free(xcb_get_input_focus_reply(m_conn, xcb_get_input_focus(m_conn), nullptr));
    QVERIFY(source->gather(sample));
    QCOMPARE(sample.idleSeconds, qint64(0));
}

void TestUsageSampler::noX11NoSamples_data()
{
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<std::optional<QByteArray>>("value");
    QTest::newRow("Wayland display")
        << QByteArray("WAYLAND_DISPLAY") << std::optional<QByteArray>("wayland-0");
    QTest::newRow("Wayland session")
        << QByteArray("XDG_SESSION_TYPE") << std::optional<QByteArray>("wayland");
    QTest::newRow("no display") << QByteArray("DISPLAY") << std::optional<QByteArray>();
    QTest::newRow("no X server there") << QByteArray("DISPLAY") << std::optional<QByteArray>(":97");
}

void TestUsageSampler::noX11NoSamples()
{
    QFETCH(QByteArray, variable);
    QFETCH(std::optional<QByteArray>, value);
    TestKit::ScopedEnv env(variable.constData(), value);
    auto source = UsageSampleSource::createDefault();
    SystemRawSignals sample;
    QVERIFY(!source->gather(sample));
    QVERIFY(!sample.valid);
}

TSV_TEST_GUILESS_MAIN(TestUsageSampler)
#include "tst_usagesampler.moc"
