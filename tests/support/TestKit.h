#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

#include "FakeHttpServer.h"
#include "StandIn.h"

// The shared test kit. Every test that touches files makes a TempHome: QStandardPaths test mode
// plus HOME, XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME and the Downloads folder all point
// into a fresh temporary folder that is removed with the object (the variables are put back).
namespace TestKit {

class TempHome
{
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome &) = delete;
    TempHome &operator=(const TempHome &) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString appDataDir() const;   // QStandardPaths::AppDataLocation, created
    QString downloadsDir() const; // QStandardPaths::DownloadLocation, created
    QString filePath(const QString &relative) const;

private:
    QTemporaryDir m_dir;
    QList<QPair<QByteArray, std::optional<QByteArray>>> m_oldEnv; // restored on destruction
};

// Sets (or, with std::nullopt, removes) an environment variable for this process and the children
// it starts, and puts back the earlier state when destroyed:
//     TestKit::ScopedEnv api("TESSARAVINE_API_BASE_URL", server.baseUrl().toString().toUtf8());
class ScopedEnv
{
public:
    ScopedEnv(const char *name, const std::optional<QByteArray> &value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    QByteArray m_name;
    std::optional<QByteArray> m_old;
};

// Called by the TSV_TEST_MAIN macros before the application object exists: the offscreen
// platform, QStandardPaths test mode, the organisation and application names, and, only when
// running as root, the web engine's sandbox switched off (Chromium refuses to start otherwise).
void prepareProcess();

// Reads a whole file (empty when missing).
QByteArray readFile(const QString &path);
// Writes a whole file, creating folders; returns false on failure.
bool writeFile(const QString &path, const QByteArray &bytes);
// The permission bits of a file or folder (0600, 0755 ...); -1 when there is none.
int fileMode(const QString &path);
// Everything below `root` (hidden entries too, symbolic links not followed) that the group or
// others may read, write or enter, each as "<mode in octal> <path>".
QStringList openToOthers(const QString &root);

} // namespace TestKit

#define TSV_TEST_MAIN_IMPL(AppClass, TestObject)                                                   \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        TestKit::prepareProcess();                                                                 \
        AppClass app(argc, argv);                                                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }

// Non-GUI tests.
#define TSV_TEST_GUILESS_MAIN(TestObject) TSV_TEST_MAIN_IMPL(QCoreApplication, TestObject)
// Widget and web-view tests (QApplication, offscreen).
#define TSV_TEST_MAIN(TestObject) TSV_TEST_MAIN_IMPL(QApplication, TestObject)
