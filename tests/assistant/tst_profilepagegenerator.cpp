// The profile home page as the generator writes it, read back from a real web view offscreen:
// the swatches, badges and app rows, hostile record texts, the page's security policy with the
// bridge, and the icon and avatar rules.
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>

#include "LogLines.h"
#include "TestKit.h"
#include "WebTestMain.h"
#include "assistant/ProfilePageGenerator.h"
#include "browser/BrowserWidget.h"
#include "browser/EngineView.h"
#include "style/Style.h"

namespace {

Profile makeProfile(const QString &id, const QString &name, const QString &colour,
                    const QString &avatar = QString(), const QString &email = QString())
{
    Profile profile;
    profile.id = id;
    profile.name = name;
    profile.color = QColor::fromString(colour);
    profile.avatar = avatar;
    profile.email = email;
    return profile;
}

AppInfo makeApp(const QString &id, const QString &name, const QString &icon = QString())
{
    AppInfo app;
    app.id = id;
    app.name = name;
    app.icon = icon;
    return app;
}

QByteArray pngBytes(const QColor &colour)
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// One view on the profile-pages folder of the generator.
struct PageView
{
    explicit PageView(const ProfilePageGenerator &generator)
        : widget(QStringLiteral("p1"))
    {
        widget.resize(1000, 900);
        widget.webView()->addLocalFolderResource(generator.htmlDir(),
                                                 QStringLiteral("tsrv://profile-pages"), 0);
        widget.show();
        url = generator.profilePageUrl();
    }
    bool load()
    {
        QSignalSpy loaded(&widget, &BrowserWidget::loadFinished);
        widget.loadUrl(url);
        return loaded.wait(20000) && loaded.last().value(0).toBool();
    }
    QVariant eval(const QString &script)
    {
        QVariant result;
        bool done = false;
        widget.page()->runJavaScript(script, [&](const QVariant &value) {
            result = value;
            done = true;
        });
        if (!QTest::qWaitFor([&] { return done; }, 10000))
            qWarning("script gave no result in time: %s", qPrintable(script.left(80)));
        return result;
    }
    BrowserWidget widget;
    QString url;
};

// "<index> <classes beyond color-swatch> <badge>" for every swatch that is selected or used.
const QString SwatchSummary = QStringLiteral(
    "Array.prototype.map.call(document.querySelectorAll('.color-swatch'), function (s, i) {"
    "  var c = s.className.replace('color-swatch', '').trim();"
    "  var b = s.querySelector('.swatch-initials');"
    "  var img = s.querySelector('.swatch-avatar');"
    "  var badge = b ? b.textContent : (img ? 'img' : '');"
    "  return c ? (i + ' ' + c + (badge ? ' ' + badge : '')) : '';"
    "}).filter(function (x) { return x; })");

} // namespace

class TestProfilePageGenerator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { Style::setDarkMode(true); }

    void urlsAndPalette()
    {
        ProfilePageGenerator generator;
        QCOMPARE(generator.profilePageUrl(),
                 QStringLiteral("tsrv://profile-pages/profile-home.html?v=3.5.6"));
        QCOMPARE(generator.assistantPageUrl(),
                 QStringLiteral("tsrv://profile-pages/email-assistant.html?v=3.5.6"));
        QVERIFY(generator.htmlDir().endsWith(QStringLiteral("/profile-pages")));
        QCOMPARE(ProfilePageGenerator::PROFILE_COLORS.size(), 20);
        QCOMPARE(ProfilePageGenerator::PROFILE_COLORS.first(), QColor(0x3B, 0x82, 0xF6));
        QCOMPARE(ProfilePageGenerator::PROFILE_COLORS.last(), QColor(0xFB, 0xBF, 0x24));
    }

    void swatches_data()
    {
        QTest::addColumn<QString>("ownColour");
        QTest::addColumn<QStringList>("others"); // "name=colour"
        QTest::addColumn<QStringList>("used");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("own colour shared")
            << "#3B82F6" << QStringList{"Carl Dee=#3b82f6"} << QStringList{"#3B82F6"}
            << QStringList{"0 selected AB"};
        QTest::newRow("two others with one colour, the later owns it")
            << "#3B82F6" << QStringList{"Xa Ya=#EF4444", "Zed=#EF4444"}
            << QStringList{"#EF4444", "#EF4444"} << QStringList{"0 selected AB", "1 used Z"};
        QTest::newRow("own colour outside the palette")
            << "#123456" << QStringList{"Bo=#22C55E"} << QStringList{"#22C55E"}
            << QStringList{"3 used B"};
        QTest::newRow("stored in lower case, a used colour without owner")
            << "#3B82F6" << QStringList{"lo case=#f97316"} << QStringList{"#f97316", "#A855F7"}
            << QStringList{"0 selected AB", "2 used LC", "4 used"};
    }
    void swatches()
    {
        QFETCH(QString, ownColour);
        QFETCH(QStringList, others);
        QFETCH(QStringList, used);
        QFETCH(QStringList, expected);
        const Profile own = makeProfile("000000001", "ann bee", ownColour);
        QList<Profile> all{own};
        int n = 2;
        for (const QString &other : others) {
            const QStringList parts = other.split('=');
            all.append(makeProfile(QStringLiteral("00000000%1").arg(n++), parts[0], parts[1]));
        }
        ProfilePageGenerator generator;
        generator.generate(own, {}, used, all);
        QCOMPARE(generator.pageProfileId(), own.id);
        PageView view(generator);
        QVERIFY(view.load());
        QCOMPARE(view.eval(SwatchSummary).toStringList(), expected);
        QCOMPARE(view.eval("document.querySelectorAll('.color-swatch').length").toInt(), 20);
        // Without apps the order field is left out whole.
        QCOMPARE(view.eval("!!document.getElementById('appOrderList')").toBool(), false);
        QCOMPARE(view.eval("document.body.textContent.indexOf('App Order')").toInt(), -1);
        QCOMPARE(view.eval("document.title").toString(), QStringLiteral("Profile Settings"));
    }

    void initials_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one word") << "anna"
                                  << "A";
        QTest::newRow("spaces only") << "   "
                                     << "?";
        QTest::newRow("empty") << ""
                               << "?";
        QTest::newRow("three words") << "anna  bea carl"
                                     << "AB";
        QTest::newRow("outside the basic plane") << QString::fromUtf8("\xF0\x9D\x90\x80x b")
                                                 << QString::fromUtf8("\xF0\x9D\x90\x80"
                                                                      "B");
    }
    void initials()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(ProfilePageGenerator::initials(name), expected);
    }

    void nextAvailableColor_data()
    {
        QTest::addColumn<QStringList>("used");
        QTest::addColumn<QString>("expected");
        QStringList all;
        for (int i = 0; i < ProfilePageGenerator::PROFILE_COLORS.size(); ++i) {
            const QString name = ProfilePageGenerator::PROFILE_COLORS[i].name();
            all << (i % 2 ? name.toUpper() : name.toLower());
        }
        QTest::newRow("none used") << QStringList() << "#3b82f6";
        QTest::newRow("first two, either case") << QStringList{"#3b82f6", "#EF4444"} << "#f97316";
        QTest::newRow("all 20 in mixed case") << all << "#3b82f6";
        QTest::newRow("a mixed-case name matches neither form")
            << QStringList{"#3b82F6"} << "#3b82f6";
    }
    void nextAvailableColor()
    {
        QFETCH(QStringList, used);
        QFETCH(QString, expected);
        QCOMPARE(ProfilePageGenerator::nextAvailableColor(used).name(), expected);
    }

    void icons_data()
    {
        QTest::addColumn<QString>("file"); // written into the test folder when not empty
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("icon"); // "@" stands for the written file
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("expected"); // "svg:<text it holds>", "png", "globe", "none", or
                                               // the data URL itself
        const QByteArray white = "<svg xmlns=\"http://www.w3.org/2000/svg\"><path fill=\"#FFF\" "
                                 "d=\"M0 0h1v1z\"/><path stroke=\"#ffffff\" d=\"M0 0\"/></svg>";
        const QByteArray coloured = "<svg xmlns=\"http://www.w3.org/2000/svg\"><path "
                                    "fill=\"#FF0000\" d=\"M0 0\"/><path fill=\"#FFFFFF\"/></svg>";
        QTest::newRow("data URL unchanged") << "" << QByteArray() << "data:image/png;base64,AAAA"
                                            << false << "data:image/png;base64,AAAA";
        QTest::newRow("svg light recoloured")
            << "w.svg" << white << "@" << false << "svg:fill=\"PRIMARY\"";
        QTest::newRow("svg dark keeps white")
            << "w.SVG" << white << "@" << true << "svg:fill=\"#FFF\"";
        QTest::newRow("svg with own colours")
            << "c.svg" << coloured << "@" << false << "svg:fill=\"#FFFFFF\"";
        QTest::newRow("png re-encoded")
            << "i.jpg.png" << pngBytes(Qt::red) << "@" << false << "png";
        QTest::newRow("unreadable file")
            << "" << QByteArray() << "/nonexistent/icon.png" << false << "globe";
        QTest::newRow("web address")
            << "" << QByteArray() << "https://example.com/i.png" << false << "globe";
        // The globe resource is an icon like any other: recoloured on the light theme.
        QTest::newRow("empty, light")
            << "" << QByteArray() << "" << false << "svg:stroke=\"PRIMARY\"";
        QTest::newRow("empty, dark") << "" << QByteArray() << "" << true << "globe";
        QTest::newRow("does not decode")
            << "bad.png" << QByteArray("not an image") << "@" << false << "none";
        QTest::newRow("a folder") << "" << QByteArray() << "/tmp" << false << "globe";
    }
    void icons()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, icon);
        QFETCH(bool, dark);
        QFETCH(QString, expected);
        TestKit::TempHome home;
        QString path = icon;
        if (!file.isEmpty()) {
            path = home.filePath("icons/" + file);
            QVERIFY(TestKit::writeFile(path, bytes));
        }
        Style::setDarkMode(dark);
        ProfilePageGenerator generator;
        const QString url = generator.iconDataUrl(path);
        QFile globeFile(":/icons/globe.svg");
        QVERIFY(globeFile.open(QIODevice::ReadOnly));
        const QString globe =
            "data:image/svg+xml;base64," + QString::fromLatin1(globeFile.readAll().toBase64());
        if (expected == "globe") {
            QCOMPARE(url, globe);
        } else if (expected == "none") {
            QVERIFY(url.isEmpty());
        } else if (expected == "png") {
            QVERIFY(url.startsWith("data:image/png;base64,"));
            const QImage image = QImage::fromData(
                QByteArray::fromBase64(url.mid(url.indexOf(',') + 1).toLatin1()), "PNG");
            QCOMPARE(image.size(), QSize(8, 8));
        } else if (expected.startsWith("svg:")) {
            QVERIFY(url.startsWith("data:image/svg+xml;base64,"));
            const QString svg =
                QString::fromUtf8(QByteArray::fromBase64(url.mid(url.indexOf(',') + 1).toLatin1()));
            QString wanted = expected.mid(4);
            wanted.replace("PRIMARY", Style::Color::Primary);
            QVERIFY2(svg.contains(wanted), qPrintable(svg));
            if (expected.contains("PRIMARY"))
                QVERIFY(!svg.contains("#ffffff"));
        } else {
            QCOMPARE(url, expected);
        }
        Style::setDarkMode(true);
    }

    // A changed icon file is read again (the generator keeps recent icons).
    void changedIconIsReadAgain()
    {
        TestKit::TempHome home;
        const QString path = home.filePath("icons/a.png");
        QVERIFY(TestKit::writeFile(path, pngBytes(Qt::red)));
        ProfilePageGenerator generator;
        const QString first = generator.iconDataUrl(path);
        QVERIFY(TestKit::writeFile(path, pngBytes(Qt::blue) + QByteArray(16, '\0')));
        QVERIFY(generator.iconDataUrl(path) != first);
        QVERIFY(!generator.iconDataUrl(path).isEmpty());
    }

    void avatars()
    {
        TestKit::TempHome home;
        const QString file = home.filePath("avatar.png");
        QVERIFY(TestKit::writeFile(file, pngBytes(Qt::green)));
        QCOMPARE(ProfilePageGenerator::avatarSource("data:image/png;base64,AAAA"),
                 QString("data:image/png;base64,AAAA"));
        QVERIFY(ProfilePageGenerator::avatarSource(file).startsWith("data:image/png;base64,"));
        QVERIFY(ProfilePageGenerator::avatarSource("/nonexistent.png").isEmpty());
        QVERIFY(ProfilePageGenerator::avatarSource("https://example.com/a.png").isEmpty());

        // On the page: the file as a picture, an unreadable one as initials.
        const Profile own = makeProfile("000000001", "Own One", "#3B82F6", file);
        const Profile other = makeProfile("000000002", "Gone Pic", "#EF4444", "/nonexistent.png");
        ProfilePageGenerator generator;
        generator.generate(own, {}, {"#EF4444"}, {own, other});
        PageView view(generator);
        QVERIFY(view.load());
        QCOMPARE(view.eval(SwatchSummary).toStringList(),
                 QStringList({"0 selected img", "1 used GP"}));
        // The picture really shows (data URLs are allowed by the page's policy).
        QTRY_VERIFY(view.eval("document.querySelector('.swatch-avatar').naturalWidth").toInt() > 0);
    }

    // Record texts stay text: they reach the fields, attributes and commands unchanged and never
    // run.
    void hostileTexts()
    {
        const QString name = QStringLiteral("</script><script>window.__pwned=1</script>'\"&amp;");
        const QString email = QStringLiteral("\"><img src=x onerror=\"window.__pwned=2\">");
        const QString appId = QStringLiteral("a\"b'<c>&d");
        const QString appName = QStringLiteral("<b onmouseover=alert(1)>x</b>");
        const Profile own = makeProfile("000000001", name, "#3B82F6", QString(), email);
        ProfilePageGenerator generator;
        generator.generate(own, {makeApp(appId, appName), makeApp("b", "B")}, {}, {own});
        PageView view(generator);
        QVERIFY(view.load());
        QCOMPARE(view.eval("typeof window.__pwned").toString(), QString("undefined"));
        QCOMPARE(view.eval("document.getElementById('profileName').value").toString(), name);
        QCOMPARE(view.eval("document.getElementById('profileEmail').value").toString(), email);
        QCOMPARE(
            view.eval("document.querySelector('.app-item').getAttribute('data-app-id')").toString(),
            appId);
        QCOMPARE(view.eval("document.querySelector('.app-item-name').textContent").toString(),
                 appName);
        QCOMPARE(
            view.eval("document.querySelectorAll('b, img:not(.app-item-icon)').length").toInt(), 0);
        QCOMPARE(view.eval("document.querySelectorAll('script').length").toInt(), 1);

        // saveProfile() sends both back as they stand (trimmed).
        QSignalSpy names(&view.widget, &BrowserWidget::profileNameChanged);
        QSignalSpy emails(&view.widget, &BrowserWidget::profileEmailChanged);
        view.eval("document.getElementById('profileSaveBtn').click(); true");
        QTRY_VERIFY_WITH_TIMEOUT(emails.size() == 1, 10000);
        QCOMPARE(names.size(), 1);
        QCOMPARE(names.first().value(0).toString(), name);
        QCOMPARE(emails.first().value(0).toString(), email);
    }

    // The page's policy: its own script, the bridge and native scripts work; markup put into the
    // page runs nothing.
    void securityPolicy()
    {
        const Profile own = makeProfile("000000001", "Ann", "#3B82F6");
        ProfilePageGenerator generator;
        generator.generate(own, {makeApp("a", "A")}, {}, {own});
        const QString html =
            QString::fromUtf8(TestKit::readFile(generator.htmlDir() + "/profile-home.html"));
        QVERIFY(html.indexOf("<meta http-equiv=\"Content-Security-Policy\"") <
                html.indexOf("<meta charset"));
        QVERIFY(html.contains("default-src 'none'; script-src 'nonce-"));
        QVERIFY(!html.contains(" onclick="));
        // A fresh nonce for every write. The same page again is not written again, unless its
        // file changed since.
        const QString path = generator.htmlDir() + "/profile-home.html";
        const QRegularExpression nonce("nonce-([A-Za-z0-9+/=]+)'");
        const auto fileNonce = [&] {
            return nonce.match(QString::fromUtf8(TestKit::readFile(path))).captured(1);
        };
        const QString first = nonce.match(html).captured(1);
        QVERIFY(!first.isEmpty());
        generator.generate(own, {makeApp("a", "A")}, {}, {own});
        QCOMPARE(fileNonce(), first);
        Profile renamed = own;
        renamed.name = "Anne";
        generator.generate(renamed, {makeApp("a", "A")}, {}, {renamed});
        const QString second = fileNonce();
        QVERIFY(!second.isEmpty() && second != first);
        QVERIFY(TestKit::writeFile(path, "<html>replaced</html>"));
        generator.generate(renamed, {makeApp("a", "A")}, {}, {renamed});
        QVERIFY(!fileNonce().isEmpty() && fileNonce() != second);
        QVERIFY(TestKit::readFile(path).contains("value=\"Anne\""));

        PageView view(generator);
        QVERIFY(view.load());
        QCOMPARE(view.eval("typeof saveProfile + typeof deleteProfile + typeof "
                           "window.__updateProfile")
                     .toString(),
                 QString("functionfunctionfunction"));
        view.eval("document.body.insertAdjacentHTML('beforeend',"
                  " '<button id=\"inj\" onclick=\"window.__inj=1\">x</button>"
                  "<img src=\"x\" onerror=\"window.__inj=2\">');"
                  "document.getElementById('inj').click();"
                  "var s = document.createElement('script'); s.textContent = 'window.__inj=3';"
                  "document.body.appendChild(s); true");
        QTest::qWait(300);
        QCOMPARE(view.eval("typeof window.__inj").toString(), QString("undefined"));

        // A swatch click runs the page's listener and reaches the bridge.
        QSignalSpy colours(&view.widget, &BrowserWidget::profileColorChanged);
        view.eval("document.querySelectorAll('.color-swatch')[5].click(); true");
        QTRY_VERIFY_WITH_TIMEOUT(colours.size() == 1, 10000);
        QCOMPARE(colours.first().value(0).toString(), QString("#ec4899"));
        QCOMPARE(view.eval("document.querySelectorAll('.color-swatch.selected').length").toInt(),
                 1);

        // __updateProfile fills only what it is given.
        view.eval("window.__updateProfile({name: 'New', email: ''}); true");
        QCOMPARE(view.eval("document.getElementById('profileName').value").toString(),
                 QString("New"));

        // The theme script replaces the variables in place.
        Style::setDarkMode(false);
        const QString background = Style::Color::Background;
        view.eval(generator.themeUpdateJs());
        QCOMPARE(view.eval("getComputedStyle(document.documentElement)"
                           ".getPropertyValue('--background').trim()")
                     .toString(),
                 background);
        QCOMPARE(view.eval("document.querySelectorAll('#tessaravine-theme').length").toInt(), 1);
        view.eval(generator.themeUpdateJs());
        QCOMPARE(view.eval("document.querySelectorAll('#tessaravine-theme').length").toInt(), 1);
        Style::setDarkMode(true);
    }

    // A page that cannot be written is reported and leaves the generator's record of whose page
    // the file holds as it was.
    void writeFailure()
    {
        TestKit::TempHome home;
        ProfilePageGenerator generator;
        const Profile one = makeProfile("000000001", "One", "#3B82F6");
        QVERIFY(QDir().mkpath(generator.htmlDir() + "/profile-home.html"));
        LogLines log;
        generator.generate(one, {}, {}, {one});
        QVERIFY(log.contains("[ProfilePage] Failed to write:"));
        QVERIFY(generator.pageProfileId().isEmpty());
    }
};

TSV_WEBENGINE_TEST_MAIN(TestProfilePageGenerator)
#include "tst_profilepagegenerator.moc"
