#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QUrl>

#include <memory>

#include "TestKit.h"
#include "core/SettingsStorage.h"
#include "core/WebsiteBaseUrl.h"
#include "dialogs/AboutDialog.h"

// Receives what QDesktopServices::openUrl would hand to the desktop browser.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url) { opened << url; }
};

class TestAboutDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_home = std::make_unique<TestKit::TempHome>();
        QCoreApplication::setApplicationVersion(QStringLiteral("3.5.6"));
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_catcher, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_catcher, "open");
        m_catcher.opened.clear();
    }

    void cleanup()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        m_home.reset();
    }

    void showsTheTexts()
    {
        AboutDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("About Tessaravine"));
        QCOMPARE(dialog.size(), QSize(380, 320));
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        auto *wordmark = dialog.findChild<QLabel *>(QStringLiteral("aboutWordmark"));
        QVERIFY(wordmark);
        QCOMPARE(wordmark->pixmap().height(), 36);
        QStringList texts;
        for (QLabel *label : dialog.findChildren<QLabel *>())
            texts << label->text();
        QVERIFY2(texts.contains(QStringLiteral("Version 3.5.6")), qPrintable(texts.join('|')));
        QVERIFY(texts.contains(QStringLiteral("Multi-profile browser")));
        auto *terms = dialog.findChild<QPushButton *>(QStringLiteral("termsLink"));
        QVERIFY(terms);
        QCOMPARE(terms->text(), QStringLiteral("Terms && Conditions"));
    }

    // Without its resource the wordmark's place stays, as an empty label.
    void missingWordmarkLeavesAnEmptyLabel()
    {
        Q_CLEANUP_RESOURCE(icons);
        AboutDialog dialog;
        Q_INIT_RESOURCE(icons);
        auto *wordmark = dialog.findChild<QLabel *>(QStringLiteral("aboutWordmark"));
        QVERIFY(wordmark);
        QVERIFY(wordmark->pixmap().isNull());
        QVERIFY(wordmark->text().isEmpty());
    }

    void linksOpenTheSitesPages_data()
    {
        QTest::addColumn<QByteArray>("environment");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("terms"); // empty: the links are disabled
        QTest::addColumn<QString>("privacy");

        const QString t = QStringLiteral("https://tessaravine.example/terms.html");
        const QString p = QStringLiteral("https://tessaravine.example/privacy.html");
        QTest::newRow("environment")
            << QByteArray("https://tessaravine.example") << QString() << t << p;
        QTest::newRow("trailing slash")
            << QByteArray("https://tessaravine.example/") << QString() << t << p;
        QTest::newRow("with a path")
            << QByteArray("https://tessaravine.example/en/") << QString()
            << QStringLiteral("https://tessaravine.example/en/terms.html")
            << QStringLiteral("https://tessaravine.example/en/privacy.html");
        QTest::newRow("setting") << QByteArray() << QStringLiteral("https://tessaravine.example")
                                 << t << p;
        QTest::newRow("environment wins") << QByteArray("https://tessaravine.example")
                                          << QStringLiteral("https://other.example") << t << p;
        QTest::newRow("nothing configured") << QByteArray() << QString() << QString() << QString();
        QTest::newRow("plain http")
            << QByteArray("http://tessaravine.example") << QString() << QString() << QString();
        QTest::newRow("http setting")
            << QByteArray() << QStringLiteral("http://127.0.0.1:8080") << QString() << QString();
        QTest::newRow("user info") << QByteArray("https://me:pw@tessaravine.example") << QString()
                                   << QString() << QString();
        QTest::newRow("query") << QByteArray("https://tessaravine.example/?ref=app") << QString()
                               << QString() << QString();
        QTest::newRow("no host") << QByteArray("https:///terms") << QString() << QString()
                                 << QString();
        QTest::newRow("javascript")
            << QByteArray("javascript:alert(1)") << QString() << QString() << QString();
    }

    void linksOpenTheSitesPages()
    {
        QFETCH(QByteArray, environment);
        QFETCH(QString, setting);
        QFETCH(QString, terms);
        QFETCH(QString, privacy);
        TestKit::ScopedEnv env(WebsiteBaseUrl::EnvironmentVariable,
                               environment.isEmpty() ? std::nullopt
                                                     : std::optional<QByteArray>(environment));
        if (!setting.isEmpty())
            QVERIFY(SettingsStorage().set(WebsiteBaseUrl::SettingsKey, setting));

        AboutDialog dialog;
        auto *termsLink = dialog.findChild<QPushButton *>(QStringLiteral("termsLink"));
        auto *privacyLink = dialog.findChild<QPushButton *>(QStringLiteral("privacyLink"));
        QVERIFY(termsLink && privacyLink);
        QCOMPARE(termsLink->isEnabled(), !terms.isEmpty());
        QCOMPARE(privacyLink->isEnabled(), !privacy.isEmpty());
        termsLink->click();
        privacyLink->click();
        if (terms.isEmpty()) {
            QVERIFY(m_catcher.opened.isEmpty());
            return;
        }
        QCOMPARE(m_catcher.opened, (QList<QUrl>{QUrl(terms), QUrl(privacy)}));
    }

private:
    std::unique_ptr<TestKit::TempHome> m_home;
    UrlCatcher m_catcher;
};

TSV_TEST_MAIN(TestAboutDialog)
#include "tst_aboutdialog.moc"
