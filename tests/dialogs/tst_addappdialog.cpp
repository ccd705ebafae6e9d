#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <sys/stat.h>

#include "TestKit.h"
#include "core/AppManager.h"
#include "dialogs/AddAppDialog.h"

namespace {

QStringList visibleSectionTitles(const AddAppDialog &dialog)
{
    QStringList titles;
    const auto labels = dialog.findChildren<QLabel *>(QStringLiteral("sectionLabel"));
    for (QLabel *label : labels) {
        if (!label->isHidden())
            titles << label->text();
    }
    return titles;
}

QStringList visibleTileNames(const AddAppDialog &dialog)
{
    QStringList names;
    const auto tiles = dialog.findChildren<QPushButton *>(QStringLiteral("appTile"));
    for (QPushButton *tile : tiles) {
        if (!tile->isHidden())
            names << tile->property("appName").toString();
    }
    return names;
}

QPushButton *tileNamed(const AddAppDialog &dialog, const QString &name)
{
    const auto tiles = dialog.findChildren<QPushButton *>(QStringLiteral("appTile"));
    for (QPushButton *tile : tiles) {
        if (tile->property("appName").toString() == name)
            return tile;
    }
    return nullptr;
}

QByteArray pngBytes(int side = 16)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

AppInfo customApp(const QString &name, const QString &url, const QString &icon = QString())
{
    AppInfo app;
    app.id = name.toLower();
    app.name = name;
    app.url = url;
    app.icon = icon;
    app.isCustom = true;
    return app;
}

const QStringList kDefaultOrder{"GOOGLE APPS", "MICROSOFT APPS", "YAHOO APPS",
                                "APPLE APPS",  "POPULAR APPS",   "ADD CUSTOM APP"};

// A favicon server and a dialog whose custom form is filled in.
struct FaviconFixture
{
    FaviconFixture()
    {
        server.listen();
        env.emplace("TSV_FAVICON_BASE_URL", server.baseUrl().toString().toUtf8());
        dialog.findChild<QLineEdit *>(QStringLiteral("customNameEdit"))->setText(" Wiki ");
        dialog.findChild<QLineEdit *>(QStringLiteral("customUrlEdit"))
            ->setText(QStringLiteral(" https://wiki.example.org/start "));
    }
    void clickAdd() { dialog.findChild<QPushButton *>(QStringLiteral("addButton"))->click(); }
    QString icon() const { return selected.first().at(2).toString(); }

    TestKit::TempHome home;
    TestKit::FakeHttpServer server;
    std::optional<TestKit::ScopedEnv> env;
    AddAppDialog dialog{QStringLiteral("p1"), {}, {}, QString()};
    QSignalSpy selected{&dialog, &AddAppDialog::appSelected};
};

} // namespace

class TestAddAppDialog : public QObject
{
    Q_OBJECT

private slots:
    void catalogue()
    {
        const QList<CatalogSection> sections = AddAppDialog::catalog();
        QCOMPARE(sections.size(), 5);
        const QList<int> counts{15, 8, 4, 6, 16};
        const QStringList keys{"google", "microsoft", "yahoo", "apple", ""};
        int total = 0;
        for (int i = 0; i < sections.size(); ++i) {
            QCOMPARE(sections.at(i).providerKey, keys.at(i));
            QCOMPARE(sections.at(i).apps.size(), counts.at(i));
            for (const CatalogApp &app : sections.at(i).apps) {
                const QUrl url(app.url);
                QCOMPARE(url.scheme(), QStringLiteral("https"));
                // The store decides the custom flag of old apps by these hosts.
                QVERIFY2(AppManager::knownCatalogHosts().contains(url.host()), qPrintable(app.url));
                QVERIFY2(QFile::exists(app.iconPath), qPrintable(app.iconPath));
                ++total;
            }
        }
        QCOMPARE(total, 49);
        QCOMPARE(AddAppDialog::googleApps().at(7).url,
                 QStringLiteral("https://messages.google.com/web/"));
    }

    void sectionOrder_data()
    {
        QTest::addColumn<QString>("providerKey");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("no provider") << "" << kDefaultOrder;
        QTest::newRow("generic") << "generic" << kDefaultOrder;
        QTest::newRow("key compared exactly") << "Apple" << kDefaultOrder;
        QTest::newRow("google") << "google" << kDefaultOrder;
        QTest::newRow("apple") << "apple"
                               << QStringList{"APPLE APPS", "GOOGLE APPS",  "MICROSOFT APPS",
                                              "YAHOO APPS", "POPULAR APPS", "ADD CUSTOM APP"};
        QTest::newRow("microsoft")
            << "microsoft" << QStringList{"MICROSOFT APPS", "GOOGLE APPS",  "YAHOO APPS",
                                          "APPLE APPS",     "POPULAR APPS", "ADD CUSTOM APP"};
    }
    void sectionOrder()
    {
        QFETCH(QString, providerKey);
        QFETCH(QStringList, order);
        AddAppDialog dialog(QStringLiteral("p1"), {}, {}, providerKey);
        QCOMPARE(visibleSectionTitles(dialog), order);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Add App"));
        QCOMPARE(dialog.size(), QSize(500, 700));
    }

    void customAppsSection()
    {
        AddAppDialog dialog(
            QStringLiteral("p1"), {},
            {customApp("Wiki", "https://wiki.example.org"),
             customApp("Board", "https://board.example.org", "data:image/png;base64,")},
            QStringLiteral("yahoo"));
        const QStringList titles = visibleSectionTitles(dialog);
        QCOMPARE(titles.mid(4), QStringList({"POPULAR APPS", "YOUR APPS", "ADD CUSTOM APP"}));
        QCOMPARE(visibleTileNames(dialog).mid(49), QStringList({"Wiki", "Board"}));
        // Neither icon loads, so both tiles show the initial instead.
        QCOMPARE(tileNamed(dialog, "Board")->findChild<QLabel *>("tileIcon")->text(),
                 QStringLiteral("B"));
        QVERIFY(!tileNamed(dialog, "Docs")->findChild<QLabel *>("tileIcon")->pixmap().isNull());

        // A "YOUR APPS" pick is reported like a catalogue pick.
        QSignalSpy selected(&dialog, &AddAppDialog::appSelected);
        tileNamed(dialog, "Wiki")->click();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.first(), QVariantList({"Wiki", "https://wiki.example.org", "", false}));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void markupInNamesIsText()
    {
        // Read as markup, this name would make the tile's label open the pipe it names and
        // wait for a writer for ever.
        TestKit::TempHome home;
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(home.path()));
        QCOMPARE(::mkfifo("p", 0600), 0);
        const QString markup = QStringLiteral("<img src=p>");
        AddAppDialog dialog(QStringLiteral("p1"), {}, {customApp(markup, "https://a.example")},
                            QString());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QLabel *name = tileNamed(dialog, markup)->findChild<QLabel *>("tileName");
        QVERIFY(name->sizeHint().width() >= name->fontMetrics().horizontalAdvance(markup));
        QVERIFY(QDir::setCurrent(previous));
    }

    void catalogueTileClick()
    {
        // The profile already has Docs: the tile is still offered and adds a second copy.
        AppInfo docs = customApp("Docs", "https://docs.google.com");
        docs.isCustom = false;
        AddAppDialog dialog(QStringLiteral("p1"), {docs}, {}, QStringLiteral("google"));
        QSignalSpy selected(&dialog, &AddAppDialog::appSelected);
        tileNamed(dialog, "Docs")->click();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.first(), QVariantList({"Docs", "https://docs.google.com",
                                                 ":/icons/googledocs.svg", false}));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void filter_data()
    {
        QTest::addColumn<QStringList>("typed"); // typed one after the other
        QTest::addColumn<QStringList>("tiles");
        QTest::addColumn<QStringList>("sections");
        QTest::newRow("capitals") << QStringList{"CAL"}
                                  << QStringList{"Calendar", "Outlook Calendar"}
                                  << QStringList{"GOOGLE APPS", "MICROSOFT APPS", "ADD CUSTOM APP"};
        QTest::newRow("no match") << QStringList{"m", "mx"} << QStringList{}
                                  << QStringList{"ADD CUSTOM APP"};
        QTest::newRow("back from no match")
            << QStringList{"m", "mx", "m"}
            << QStringList{"Gemini", "Meet", "Messages", "YT Music", "Teams", "Numbers", "Telegram"}
            << QStringList{"GOOGLE APPS", "MICROSOFT APPS", "APPLE APPS", "POPULAR APPS",
                           "ADD CUSTOM APP"};
        QTest::newRow("one blank is not trimmed")
            << QStringList{" "}
            << QStringList{"YT Music",      "Outlook Calendar", "Word Online",    "Excel Online",
                           "Yahoo Finance", "Yahoo News",       "Yahoo Sports",   "iCloud Drive",
                           "iCloud Notes",  "iCloud Photos",    "Stack Exchange", "Stack Overflow"}
            << QStringList{"GOOGLE APPS", "MICROSOFT APPS", "YAHOO APPS",
                           "APPLE APPS",  "POPULAR APPS",   "ADD CUSTOM APP"};
        QTest::newRow("names only, not addresses")
            << QStringList{"google.com"} << QStringList{} << QStringList{"ADD CUSTOM APP"};
    }
    void filter()
    {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, tiles);
        QFETCH(QStringList, sections);
        AddAppDialog dialog(QStringLiteral("p1"), {}, {}, QString());
        auto *search = dialog.findChild<QLineEdit *>(QStringLiteral("searchEdit"));
        for (const QString &text : typed)
            search->setText(text);
        QCOMPARE(visibleTileNames(dialog), tiles);
        QCOMPARE(visibleSectionTitles(dialog), sections);

        search->clear();
        QCOMPARE(visibleTileNames(dialog).size(), 49);
        QCOMPARE(visibleSectionTitles(dialog), kDefaultOrder);
    }

    void customAppForm_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("added");
        QTest::addColumn<QString>("addedUrl");
        QTest::addColumn<bool>("pressReturn"); // in the address field instead of "Add"
        QTest::newRow("empty name") << "  "
                                    << "https://a.example" << false << "" << false;
        QTest::newRow("empty address") << "A"
                                       << "   " << false << "" << true;
        // Without a host there is nothing to fetch an icon for.
        QTest::newRow("no host") << "Notes"
                                 << "file:///tmp/notes.html" << true << "file:///tmp/notes.html"
                                 << false;
        QTest::newRow("no host, Return")
            << "Notes"
            << "file:///tmp/notes.html" << true << "file:///tmp/notes.html" << true;
    }
    void customAppForm()
    {
        QFETCH(QString, name);
        QFETCH(QString, url);
        QFETCH(bool, added);
        QFETCH(QString, addedUrl);
        QFETCH(bool, pressReturn);
        TestKit::TempHome home;
        AddAppDialog dialog(QStringLiteral("p1"), {}, {}, QString());
        QSignalSpy selected(&dialog, &AddAppDialog::appSelected);
        dialog.findChild<QLineEdit *>(QStringLiteral("customNameEdit"))->setText(name);
        auto *urlEdit = dialog.findChild<QLineEdit *>(QStringLiteral("customUrlEdit"));
        urlEdit->setText(url);
        if (pressReturn)
            QTest::keyClick(urlEdit, Qt::Key_Return);
        else
            dialog.findChild<QPushButton *>(QStringLiteral("addButton"))->click();
        QCOMPARE(selected.size(), added ? 1 : 0);
        if (added) {
            QCOMPARE(selected.first(), QVariantList({name.trimmed(), addedUrl, "", true}));
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
    }

    void normalizedAppUrl_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("url");
        QTest::newRow("bare domain") << "example.org"
                                     << "https://example.org";
        QTest::newRow("host and port") << "localhost:8080/app"
                                       << "https://localhost:8080/app";
        QTest::newRow("https kept") << " https://a.example/x "
                                    << "https://a.example/x";
        QTest::newRow("http kept") << "http://a.example"
                                   << "http://a.example";
        QTest::newRow("empty") << ""
                               << "";
    }
    void normalizedAppUrl()
    {
        QFETCH(QString, typed);
        QFETCH(QString, url);
        QCOMPARE(AddAppDialog::normalizedAppUrl(typed), url);
    }

    void favicon_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType"); // empty: no header
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("iconPrefix"); // empty: no icon
        QTest::newRow("png") << 200 << QByteArray("image/png") << pngBytes()
                             << "data:image/png;base64,";
        QTest::newRow("type with parameters") << 200 << QByteArray("image/png; charset=binary")
                                              << pngBytes() << "data:image/png;base64,";
        QTest::newRow("no content type")
            << 200 << QByteArray() << pngBytes() << "data:image/png;base64,";
        QTest::newRow("html page")
            << 200 << QByteArray("text/html") << QByteArray("<html>hi</html>") << "";
        QTest::newRow("image type, not an image")
            << 200 << QByteArray("image/png") << QByteArray("<script>x</script>") << "";
        QTest::newRow("too large")
            << 200 << QByteArray("image/png")
            << pngBytes() + QByteArray(AddAppDialog::maxFaviconBytes, 'x') << "";
        QTest::newRow("not found") << 404 << QByteArray("image/png") << pngBytes() << "";
        QTest::newRow("empty body") << 200 << QByteArray("image/png") << QByteArray() << "";
    }
    void favicon()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, iconPrefix);
        FaviconFixture f;
        TestKit::HttpReply reply;
        reply.status = status;
        reply.body = body;
        if (!contentType.isEmpty())
            reply.withHeader("Content-Type", contentType);
        f.server.route("GET", "/s2/favicons", reply);
        f.clickAdd();
        QTRY_COMPARE(f.selected.size(), 1);
        QCOMPARE(f.selected.first().at(0).toString(), QStringLiteral("Wiki"));
        QCOMPARE(f.selected.first().at(1).toString(),
                 QStringLiteral("https://wiki.example.org/start"));
        QCOMPARE(f.selected.first().at(3).toBool(), true);
        if (iconPrefix.isEmpty()) {
            QCOMPARE(f.icon(), QString());
        } else {
            QVERIFY(f.icon().startsWith(iconPrefix));
            QCOMPARE(QByteArray::fromBase64(f.icon().mid(iconPrefix.size()).toLatin1()), body);
        }
        const TestKit::HttpRequest request = f.server.requests().first();
        QCOMPARE(request.path, QStringLiteral("/s2/favicons"));
        QCOMPARE(request.query.queryItemValue("domain"), QStringLiteral("wiki.example.org"));
        QCOMPARE(request.query.queryItemValue("sz"), QStringLiteral("64"));
        QVERIFY(request.header("user-agent").contains("Chrome/142.0.0.0"));
        QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
    }

    // The reply's error text quotes the request address; the log line keeps only its
    // redacted form.
    void failedFetchLogsNoSecrets()
    {
        FaviconFixture f;
        QUrl base = f.server.baseUrl();
        base.setUserInfo(QStringLiteral("alice:s3cretpw"));
        f.env.emplace("TSV_FAVICON_BASE_URL", base.toString().toUtf8());
        f.server.route("GET", "/s2/favicons", TestKit::HttpReply::text("no", 404));
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(
                              QStringLiteral("^\\[AddAppDialog\\] favicon fetch failed: .*%1/"
                                             "s2/favicons - server replied: Not Found$")
                                  .arg(QRegularExpression::escape(f.server.baseUrl().toString()))));
        f.clickAdd();
        QTRY_COMPARE(f.selected.size(), 1);
        QCOMPARE(f.icon(), QString());
    }

    void addressWithoutSchemeGetsHttps()
    {
        FaviconFixture f;
        f.server.route("GET", "/s2/favicons",
                       TestKit::HttpReply{200, {{"Content-Type", "image/png"}}, pngBytes()});
        f.dialog.findChild<QLineEdit *>(QStringLiteral("customUrlEdit"))
            ->setText(QStringLiteral("tools.example.net/board"));
        f.clickAdd();
        QTRY_COMPARE(f.selected.size(), 1);
        QCOMPARE(f.selected.first().at(1).toString(),
                 QStringLiteral("https://tools.example.net/board"));
        QVERIFY(f.icon().startsWith(QLatin1String("data:image/png;base64,")));
        QCOMPARE(f.server.requests().first().query.queryItemValue("domain"),
                 QStringLiteral("tools.example.net"));
    }

    void addDisabledWhileFetching()
    {
        FaviconFixture f;
        TestKit::HttpReply reply{200, {{"Content-Type", "image/png"}}, pngBytes()};
        reply.delayMs = 500;
        f.server.route("GET", "/s2/favicons", reply);
        auto *add = f.dialog.findChild<QPushButton *>(QStringLiteral("addButton"));
        f.clickAdd();
        QVERIFY(f.dialog.isFetchingFavicon());
        QVERIFY(!add->isEnabled());
        add->click();                         // ignored while fetching
        tileNamed(f.dialog, "Docs")->click(); // so is a tile
        QVERIFY(f.server.waitForRequests(1));
        QTRY_COMPARE(f.selected.size(), 1);
        QTest::qWait(50);
        QCOMPARE(f.selected.size(), 1);
        QCOMPARE(f.server.requests().size(), 1);
        QVERIFY(!f.icon().isEmpty());
    }

    void slowFaviconIsGivenUp()
    {
        FaviconFixture f;
        TestKit::HttpReply reply;
        reply.hang = true;
        f.server.route("GET", "/s2/favicons", reply);
        QElapsedTimer clock;
        clock.start();
        f.clickAdd();
        QTRY_COMPARE_WITH_TIMEOUT(f.selected.size(), 1, AddAppDialog::faviconTimeoutMs + 3000);
        QVERIFY(clock.elapsed() >= AddAppDialog::faviconTimeoutMs - 100);
        QCOMPARE(f.icon(), QString());
        QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
    }

    void closedDuringFetch()
    {
        TestKit::TempHome home;
        TestKit::FakeHttpServer server;
        QVERIFY(server.listen());
        TestKit::ScopedEnv env("TSV_FAVICON_BASE_URL", server.baseUrl().toString().toUtf8());
        TestKit::HttpReply reply{200, {{"Content-Type", "image/png"}}, pngBytes()};
        reply.delayMs = 300;
        server.route("GET", "/s2/favicons", reply);

        // Cancelled while the icon is on its way: nothing is added, later or ever.
        auto *dialog = new AddAppDialog(QStringLiteral("p1"), {}, {}, QString());
        int selected = 0;
        connect(dialog, &AddAppDialog::appSelected, [&selected] { ++selected; });
        dialog->findChild<QLineEdit *>(QStringLiteral("customNameEdit"))->setText("A");
        dialog->findChild<QLineEdit *>(QStringLiteral("customUrlEdit"))->setText("a.example");
        dialog->findChild<QPushButton *>(QStringLiteral("addButton"))->click();
        QVERIFY(server.waitForRequests(1));
        dialog->findChild<QPushButton *>(QStringLiteral("cancelButton"))->click();
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QVERIFY(!dialog->isFetchingFavicon());
        QTest::qWait(500);
        QCOMPARE(selected, 0);

        // Destroyed while the icon is on its way.
        server.clearRequests();
        dialog->findChild<QPushButton *>(QStringLiteral("addButton"))->click();
        QVERIFY(server.waitForRequests(1));
        delete dialog;
        QTest::qWait(500);
        QCOMPARE(selected, 0);
    }

    void faviconBaseUrl()
    {
        TestKit::TempHome home;
        {
            TestKit::ScopedEnv env("TSV_FAVICON_BASE_URL", std::nullopt);
            QCOMPARE(AddAppDialog::faviconBaseUrl(), QUrl("https://www.google.com"));
        }
        TestKit::ScopedEnv env("TSV_FAVICON_BASE_URL", QByteArray("http://127.0.0.1:9"));
        QCOMPARE(AddAppDialog::faviconBaseUrl(), QUrl("http://127.0.0.1:9"));
        TestKit::ScopedEnv bad("TSV_FAVICON_BASE_URL", QByteArray("file:///etc"));
        QCOMPARE(AddAppDialog::faviconBaseUrl(), QUrl("https://www.google.com"));
    }
};

TSV_TEST_MAIN(TestAddAppDialog)
#include "tst_addappdialog.moc"
