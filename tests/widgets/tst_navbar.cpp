#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <vector>

#include "TestKit.h"
#include "core/SettingsStorage.h"
#include "style/Style.h"
#include "widgets/NavBar.h"

namespace {

QString search(const QString &encoded)
{
    return QStringLiteral("https://") + NavBar::searchHost() + QStringLiteral("/search?q=") +
           encoded;
}

QString detailUrl()
{
    return QStringLiteral("https://") + NavBar::webStoreHost() +
           QStringLiteral("/detail/some-extension/abcdefghijklmnopabcdefghijklmnop");
}

QPushButton *buttonWithText(NavBar &bar, const QString &text)
{
    for (QPushButton *button : bar.findChildren<QPushButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

} // namespace

class TestNavBar : public QObject
{
    Q_OBJECT

private slots:
    void normalizeInput_data();
    void normalizeInput();
    void returnKeyNavigates_data();
    void returnKeyNavigates();
    void buttonsEmitTheirRequest_data();
    void buttonsEmitTheirRequest();
    void setUrlKeepsFullSelection();
    void editingStateFollowsUserInput();
    void installButtonOnlyWhileBrowsingOnDetailPages();
    void installButtonClickSequence();
    void installButtonFollowsFieldOnResize();
    void themeFollowsPalette();
    void webStoreAddress_data();
    void webStoreAddress();

private:
    // A shown, active bar so that focus and geometry behave as in the window.
    struct Shown
    {
        Shown()
        {
            bar.resize(800, 36);
            bar.show();
            bar.activateWindow();
        }
        NavBar bar;
        QLineEdit *field() { return bar.findChild<QLineEdit *>(QStringLiteral("addressBar")); }
        QPushButton *install()
        {
            return bar.findChild<QPushButton *>(QStringLiteral("installExtensionBtn"));
        }
    };
};

void TestNavBar::normalizeInput_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("blank") << " \t  "
                           << "";
    QTest::newRow("bare domain") << "example.com"
                                 << "https://example.com";
    QTest::newRow("domain with path") << "example.com/a/b?c=1"
                                      << "https://example.com/a/b?c=1";
    QTest::newRow("domain with port") << "example.com:8080"
                                      << "https://example.com:8080";
    QTest::newRow("space after path is a search")
        << "example.com/path foo" << search("example.com%2Fpath%20foo");
    QTest::newRow("full address trimmed") << "  https://example.com/x?y=1  "
                                          << "https://example.com/x?y=1";
    QTest::newRow("http unchanged") << "http://Example.com/P"
                                    << "http://Example.com/P";
    QTest::newRow("scheme in capitals") << "HTTPS://example.com"
                                        << "https://example.com";
    QTest::newRow("mixed-case http scheme") << "Http://Example.com/Path"
                                            << "http://Example.com/Path";
    QTest::newRow("localhost") << "localhost"
                               << "http://localhost";
    QTest::newRow("localhost with port") << "localhost:8080"
                                         << "http://localhost:8080";
    QTest::newRow("localhost with port and path") << "LocalHost:3000/api?x=1"
                                                  << "http://LocalHost:3000/api?x=1";
    QTest::newRow("loopback address with port") << "127.0.0.1:5173/"
                                                << "http://127.0.0.1:5173/";
    QTest::newRow("bare host with port") << "intranet:8080"
                                         << "http://intranet:8080";
    QTest::newRow("port out of range is a search")
        << "intranet:99999" << search("intranet%3A99999");
    QTest::newRow("word with colon is a search") << "define:vine" << search("define%3Avine");
    QTest::newRow("single word is a search") << "tessaravine" << search("tessaravine");
    QTest::newRow("plus space ampersand hash") << "a+b c&d#e" << search("a%2Bb%20c%26d%23e");
    QTest::newRow("unreserved characters stay") << "a-b_c~d" << search("a-b_c~d");
    QTest::newRow("UTF-8 bytes") << "café au lait" << search("caf%C3%A9%20au%20lait");
    QTest::newRow("question with a dot") << "what is 3.5" << search("what%20is%203.5");
}

void TestNavBar::normalizeInput()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QCOMPARE(NavBar::normalizeInput(typed), expected);
}

void TestNavBar::returnKeyNavigates_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected"); // empty: nothing is sent

    QTest::newRow("domain") << "example.com"
                            << "https://example.com";
    QTest::newRow("search") << "a+b c" << search("a%2Bb%20c");
    QTest::newRow("blank") << "   "
                           << "";
}

void TestNavBar::returnKeyNavigates()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);

    Shown s;
    QVERIFY(QTest::qWaitForWindowActive(&s.bar));
    QSignalSpy navigate(&s.bar, &NavBar::navigateRequested);
    s.field()->setFocus();
    QTest::keyClicks(s.field(), typed);
    QCOMPARE(s.bar.isEditingAddress(), true);
    QTest::keyClick(s.field(), Qt::Key_Return);

    if (expected.isEmpty()) {
        QCOMPARE(navigate.count(), 0);
        return;
    }
    QCOMPARE(navigate.count(), 1);
    QCOMPARE(navigate.at(0).at(0).toString(), expected);
    // The typed text stays, but the field no longer counts as being edited, so the view's next
    // address replaces it.
    QCOMPARE(s.bar.url(), typed);
    QCOMPARE(s.bar.isEditingAddress(), false);
}

void TestNavBar::buttonsEmitTheirRequest_data()
{
    QTest::addColumn<QString>("glyph");
    QTest::addColumn<QByteArray>("signal");

    QTest::newRow("back") << "<" << QByteArray(SIGNAL(backRequested()));
    QTest::newRow("forward") << ">" << QByteArray(SIGNAL(forwardRequested()));
    QTest::newRow("reload") << "↻" << QByteArray(SIGNAL(refreshRequested()));
    QTest::newRow("bookmark") << "☆" << QByteArray(SIGNAL(addBookmarkRequested()));
}

void TestNavBar::buttonsEmitTheirRequest()
{
    QFETCH(QString, glyph);
    QFETCH(QByteArray, signal);

    NavBar bar;
    QPushButton *button = buttonWithText(bar, glyph);
    QVERIFY(button);
    QCOMPARE(button->objectName(), QStringLiteral("navBtn"));
    QCOMPARE(button->size(), QSize(28, 28));
    QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);

    QSignalSpy wanted(&bar, signal.constData());
    std::vector<std::unique_ptr<QSignalSpy>> others;
    for (const char *other : {SIGNAL(backRequested()), SIGNAL(forwardRequested()),
                              SIGNAL(refreshRequested()), SIGNAL(addBookmarkRequested())}) {
        if (QByteArray(other) != signal)
            others.push_back(std::make_unique<QSignalSpy>(&bar, other));
    }
    button->click();
    QCOMPARE(wanted.count(), 1);
    for (const auto &spy : others)
        QCOMPARE(spy->count(), 0);
}

void TestNavBar::setUrlKeepsFullSelection()
{
    Shown s;
    QVERIFY(QTest::qWaitForWindowActive(&s.bar));
    s.bar.setUrl(QStringLiteral("https://first.example/"));
    s.bar.focusAddressBar();
    QVERIFY(s.field()->hasFocus());
    QCOMPARE(s.field()->selectedText(), QStringLiteral("https://first.example/"));

    s.bar.setUrl(QStringLiteral("https://second.example/page"));
    QCOMPARE(s.field()->selectedText(), QStringLiteral("https://second.example/page"));

    s.field()->setCursorPosition(3); // a caret only
    s.bar.setUrl(QStringLiteral("https://third.example/"));
    QCOMPARE(s.bar.url(), QStringLiteral("https://third.example/"));
    QVERIFY(!s.field()->hasSelectedText());

    // Without focus the text is simply replaced.
    s.field()->clearFocus();
    s.bar.setUrl(QStringLiteral("https://fourth.example/"));
    QCOMPARE(s.bar.url(), QStringLiteral("https://fourth.example/"));
}

void TestNavBar::editingStateFollowsUserInput()
{
    Shown s;
    QVERIFY(QTest::qWaitForWindowActive(&s.bar));
    s.bar.setUrl(QStringLiteral("https://example.com/"));
    QCOMPARE(s.bar.isEditingAddress(), false);

    s.bar.focusAddressBar();
    QCOMPARE(s.bar.isEditingAddress(), false); // focus alone is not editing
    QTest::keyClicks(s.field(), QStringLiteral("typed"));
    QCOMPARE(s.bar.isEditingAddress(), true);

    s.field()->clearFocus();
    QCOMPARE(s.bar.isEditingAddress(), false); // changed text without focus is not editing

    s.field()->setFocus();
    QCOMPARE(s.bar.isEditingAddress(), true);
    s.bar.setUrl(QStringLiteral("https://example.com/next")); // an explicit set ends it
    QCOMPARE(s.bar.isEditingAddress(), false);
}

void TestNavBar::installButtonOnlyWhileBrowsingOnDetailPages()
{
    Shown s;
    QVERIFY(QTest::qWaitForWindowExposed(&s.bar));
    QPushButton *install = s.install();
    QVERIFY(install);
    QVERIFY(!install->isVisible());

    s.bar.setUrl(detailUrl()); // browsing is off
    QVERIFY(!install->isVisible());

    s.bar.setBrowsingForExtension(true);
    s.bar.setUrl(QStringLiteral("https://") + NavBar::webStoreHost() + QStringLiteral("/"));
    QVERIFY(!install->isVisible());
    // The host test is case-sensitive, as the store's own links are.
    s.bar.setUrl(detailUrl().replace(NavBar::webStoreHost(), NavBar::webStoreHost().toUpper()));
    QVERIFY(!install->isVisible());

    s.bar.setUrl(detailUrl());
    QVERIFY(install->isVisible());
    QCOMPARE(install->text(), QStringLiteral("Install This Extension"));
    QVERIFY(install->isEnabled());
    QCOMPARE(install->cursor().shape(), Qt::PointingHandCursor);

    // Floats over the field's right end, 26 px high and vertically centred on it.
    const QRect field = s.field()->geometry();
    const QRect button = install->geometry();
    QCOMPARE(button.height(), 26);
    QCOMPARE(button.width(), install->sizeHint().width());
    QCOMPARE(button.left(), field.right() - button.width() - 4);
    QCOMPARE(button.top(), field.top() + (field.height() - 26) / 2);

    s.bar.setUrl(QStringLiteral("https://example.com/"));
    QVERIFY(!install->isVisible());

    s.bar.setUrl(detailUrl());
    QVERIFY(install->isVisible());
    s.bar.setBrowsingForExtension(false);
    QVERIFY(!install->isVisible());
    QVERIFY(!s.bar.isBrowsingForExtension());
}

void TestNavBar::installButtonClickSequence()
{
    Shown s;
    QVERIFY(QTest::qWaitForWindowExposed(&s.bar));
    QPushButton *install = s.install();
    QSignalSpy requested(&s.bar, &NavBar::installExtensionRequested);

    s.bar.setBrowsingForExtension(true);
    const QString url = detailUrl() + QStringLiteral("  "); // sent as shown, not trimmed
    s.bar.setUrl(url);
    QTest::mouseClick(install, Qt::LeftButton);
    QCOMPARE(requested.count(), 1);
    QCOMPARE(requested.at(0).at(0).toString(), url);
    QCOMPARE(install->text(), QStringLiteral("Installing..."));
    QVERIFY(!install->isEnabled());

    // A second click (or a direct call) while installing sends nothing.
    QTest::mouseClick(install, Qt::LeftButton);
    s.bar.onInstallExtensionClicked();
    QCOMPARE(requested.count(), 1);

    // A failed install resets the button; browsing stays on and the button stays shown.
    s.bar.resetInstallButtonState();
    QCOMPARE(install->text(), QStringLiteral("Install This Extension"));
    QVERIFY(install->isEnabled());
    QVERIFY(install->isVisible());
    QVERIFY(s.bar.isBrowsingForExtension());
    QTest::mouseClick(install, Qt::LeftButton);
    QCOMPARE(requested.count(), 2);

    // Turning browsing off also resets the button for the next time.
    s.bar.setBrowsingForExtension(false);
    QVERIFY(!install->isVisible());
    QCOMPARE(install->text(), QStringLiteral("Install This Extension"));
    QVERIFY(install->isEnabled());
}

void TestNavBar::installButtonFollowsFieldOnResize()
{
    Shown s;
    QVERIFY(QTest::qWaitForWindowExposed(&s.bar));
    s.bar.setBrowsingForExtension(true);
    s.bar.setUrl(detailUrl());
    QPushButton *install = s.install();
    const int insetBefore = s.field()->geometry().right() - install->geometry().left();

    s.bar.resize(500, 36);
    QTRY_COMPARE(s.field()->geometry().right() - install->geometry().left(), insetBefore);
    QVERIFY(install->geometry().left() > s.field()->geometry().left());
    QCOMPARE(install->geometry().center().y(), s.field()->geometry().center().y());
}

void TestNavBar::themeFollowsPalette()
{
    NavBar bar;
    QLineEdit *field = bar.findChild<QLineEdit *>(QStringLiteral("addressBar"));
    QVERIFY(field);
    QCOMPARE(field->placeholderText(), QStringLiteral("Enter URL or search..."));

    const bool wasDark = Style::s_darkMode;
    Style::setDarkMode(!wasDark);
    bar.applyTheme();
    const QString other = field->styleSheet();
    QVERIFY(other.contains(Style::Color::Input));
    QVERIFY(other.contains(Style::Color::Primary));
    QVERIFY(other.contains(QStringLiteral("#3B82F6"))); // the fixed focus blue

    Style::setDarkMode(wasDark);
    bar.applyTheme();
    QVERIFY(field->styleSheet().contains(Style::Color::Input));
    QVERIFY(field->styleSheet() != other);
}

void TestNavBar::webStoreAddress_data()
{
    QTest::addColumn<QByteArray>("env"); // empty: unset
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("host");

    QTest::newRow("default") << QByteArray() << ""
                             << "https://chromewebstore.google.com"
                             << "chromewebstore.google.com";
    QTest::newRow("environment with a port")
        << QByteArray("https://127.0.0.1:8443") << "https://store.example"
        << "https://127.0.0.1:8443"
        << "127.0.0.1:8443";
    QTest::newRow("setting") << QByteArray() << "https://store.example/home"
                             << "https://store.example/home"
                             << "store.example";
    QTest::newRow("plain http is ignored") << QByteArray("http://127.0.0.1:8080") << ""
                                           << "https://chromewebstore.google.com"
                                           << "chromewebstore.google.com";
}

void TestNavBar::webStoreAddress()
{
    QFETCH(QByteArray, env);
    QFETCH(QString, setting);
    QFETCH(QString, url);
    QFETCH(QString, host);
    TestKit::TempHome home;
    TestKit::ScopedEnv variable("TSV_WEBSTORE_URL",
                                env.isEmpty() ? std::nullopt : std::optional<QByteArray>(env));
    if (!setting.isEmpty())
        QVERIFY(SettingsStorage().set(QStringLiteral("webStoreUrl"), setting));
    QCOMPARE(NavBar::webStoreUrl().toString(), url);
    QCOMPARE(NavBar::webStoreHost(), host);

    // The install button follows the store in force.
    NavBar bar;
    bar.resize(600, 36);
    bar.show();
    bar.setBrowsingForExtension(true);
    bar.setUrl(QStringLiteral("https://") + host + QStringLiteral("/detail/x/") +
               QString(32, QLatin1Char('a')));
    QVERIFY(bar.findChild<QPushButton *>(QStringLiteral("installExtensionBtn"))->isVisible());
}

TSV_TEST_MAIN(TestNavBar)
#include "tst_navbar.moc"
