#pragma once

// Runs of the built program for the tests that start it as a real process.
#include "TestKit.h"

#include <QProcess>

#include <csignal>
#include <sys/types.h>

namespace ProgramTest {

// The program's environment in a temporary home: offscreen, its own data, config and cache
// folders, a temporary folder of its own (where the fallback socket lives) and, when asked,
// XDG_RUNTIME_DIR at "<home>/run" (the folders "run" and "tmp" must exist).
inline QProcessEnvironment environment(const TestKit::TempHome &home, bool withRuntimeDir = true)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath(".config"));
    env.insert("XDG_DATA_HOME", home.filePath(".local/share"));
    env.insert("XDG_CACHE_HOME", home.filePath(".cache"));
    env.insert("TMPDIR", home.filePath("tmp"));
    env.insert("LANG", "C.UTF-8");
    if (withRuntimeDir) {
        env.insert("XDG_RUNTIME_DIR", home.filePath("run"));
    } else {
        env.remove("XDG_RUNTIME_DIR");
    }
    return env;
}

// One run of the program with its output collected. The waits keep the test's event loop
// running, so servers living in the test (a FakeHttpServer, a QLocalServer) answer meanwhile.
class Instance
{
public:
    explicit Instance(const QProcessEnvironment &env)
    {
        m_process.setProcessEnvironment(env);
        // A test run under nohup or in the background must not hand its ignored signals on.
        m_process.setChildProcessModifier([] {
            ::signal(SIGTERM, SIG_DFL);
            ::signal(SIGINT, SIG_DFL);
            ::signal(SIGHUP, SIG_DFL);
        });
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] { collect(); });
        QObject::connect(&m_process, &QProcess::readyReadStandardError, [this] { collect(); });
        m_process.start(QStringLiteral(TSV_TESSARAVINE_PATH), {});
    }
    ~Instance()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    bool waitForOutput(const QByteArray &text, int timeoutMs = 10000)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (!m_output.contains(text)) {
            if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning) {
                collect();
                return m_output.contains(text);
            }
            QTest::qWait(20);
        }
        return true;
    }
    bool finish(int timeoutMs = 5000)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (m_process.state() != QProcess::NotRunning && !deadline.hasExpired()) {
            QTest::qWait(20);
        }
        collect();
        return m_process.state() == QProcess::NotRunning;
    }
    void signal(int number)
    {
        if (m_process.state() == QProcess::Running) {
            ::kill(pid_t(m_process.processId()), number);
        }
    }
    void crash()
    {
        signal(SIGKILL);
        finish();
    }

    QProcess m_process;
    QByteArray m_output; // both channels, in the order they were read
    QByteArray m_stderr;

private:
    void collect()
    {
        const QByteArray out = m_process.readAllStandardOutput();
        const QByteArray err = m_process.readAllStandardError();
        m_output += out + err;
        m_stderr += err;
    }
};

} // namespace ProgramTest
