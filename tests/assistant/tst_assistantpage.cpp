// The e-mail assistant page as the generator writes it, read back from a real web view
// offscreen: the three variants, the digest cards and rows as tables, hostile mail texts, the
// page's policy, and the page script's behaviour with the commands it sends through the bridge.
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>
#include <QWebEnginePage>

#include "TestKit.h"
#include "WebTestMain.h"
#include "assistant/ProfilePageGenerator.h"
#include "browser/BrowserWidget.h"
#include "browser/EngineView.h"
#include "style/Style.h"

namespace {

Profile makeProfile(const QString &id, const QString &name, const QString &email,
                    const QString &colour = QStringLiteral("#3B82F6"))
{
    Profile profile;
    profile.id = id;
    profile.name = name;
    profile.email = email;
    profile.color = QColor::fromString(colour);
    return profile;
}

AssistantConnection connection(const QString &email, bool drive = false)
{
    AssistantConnection c;
    c.provider = QStringLiteral("google");
    c.providerEmail = email;
    c.hasDrive = drive;
    return c;
}

// An RFC 2822 date `days` before now at the local time `hhmm`.
QString mailDate(int days, const QString &hhmm = QStringLiteral("10:00"))
{
    const QDateTime local(QDate::currentDate().addDays(-days),
                          QTime::fromString(hhmm, QStringLiteral("HH:mm")));
    return local.toString(Qt::RFC2822Date);
}

DigestItem item(const QString &id, const QString &priority, const QString &date,
                bool unread = false)
{
    DigestItem i;
    i.messageId = id;
    i.threadId = QStringLiteral("t-") + id;
    i.providerEmail = QStringLiteral("a@x.com");
    i.senderEmail = QStringLiteral("s-") + id + QStringLiteral("@y.com");
    i.from =
        QStringLiteral("Sender ") + id + QStringLiteral(" <") + i.senderEmail + QStringLiteral(">");
    i.subject = QStringLiteral("Subject ") + id;
    i.priority = priority;
    i.date = date;
    i.isUnread = unread;
    return i;
}

AccountDigest digestOf(const QList<DigestItem> &items, const QString &email = "a@x.com")
{
    AccountDigest d;
    d.providerEmail = email;
    d.items = items;
    return d;
}

// Every command the page sends, as "NAME|arg|arg...".
struct Commands
{
    QStringList lines;
    void add(const QString &name, const QStringList &args)
    {
        lines << (QStringList{name} + args).join('|');
    }
    void attach(BrowserWidget *w)
    {
        using W = BrowserWidget;
        QObject::connect(w, &W::digestMarkReadRequested,
                         [this](const QString &a, const QString &b) {
                             add("DIGEST_MARK_READ", {a, b});
                         });
        QObject::connect(w, &W::digestStarRequested,
                         [this](const QString &a) { add("DIGEST_STAR", {a}); });
        QObject::connect(w, &W::digestBucketChanged, [this](const QString &a, const QString &b) {
            add("DIGEST_BUCKET", {a, b});
        });
        QObject::connect(w, &W::digestSenderImportance, [this](const QString &a, const QString &b) {
            add("DIGEST_SENDER", {a, b});
        });
        QObject::connect(w, &W::digestDeleteRequested, [this](const QString &a, const QString &b) {
            add("DIGEST_DELETE", {a, b});
        });
        QObject::connect(w, &W::openEmailRequested, [this](const QString &a, const QString &b) {
            add("OPEN_EMAIL", {a, b});
        });
        QObject::connect(w, &W::driveSaveAttachmentRequested,
                         [this](const QString &a, const QString &b, const QString &c,
                                const QString &d, const QString &e) {
                             add("DRIVE_SAVE_ATTACHMENT", {a, b, c, d, e});
                         });
        QObject::connect(w, &W::drivePickerListRequested,
                         [this](const QString &a, const QString &b) {
                             add("DRIVE_PICKER_LIST", {a, b});
                         });
        QObject::connect(w, &W::drivePickerSelectRequested,
                         [this](const QString &a, const QString &b, const QString &c) {
                             add("DRIVE_PICKER_SELECT", {a, b, c});
                         });
        QObject::connect(w, &W::activeTabChanged,
                         [this](const QString &a) { add("ACTIVE_TAB", {a}); });
        QObject::connect(w, &W::claudeInstallRequested, [this] { add("CLAUDE_INSTALL", {}); });
        QObject::connect(w, &W::claudeLoginRequested, [this] { add("CLAUDE_LOGIN", {}); });
        QObject::connect(w, &W::setupConnectGmailRequested,
                         [this] { add("SETUP_CONNECT_GMAIL", {}); });
        QObject::connect(
            w, &W::assistantChatSubmitted,
            [this](const QString &m, const QStringList &ids, const QStringList &images,
                   const QString &s) {
                add("ASSISTANT_CHAT", {m, ids.join(','), QString::number(images.size()), s});
            });
        QObject::connect(w, &W::digestOpenUrlRequested,
                         [this](const QString &a) { add("DIGEST_OPEN_URL", {a}); });
        QObject::connect(w, &W::openCalendarUrlRequested,
                         [this](const QString &a, const QString &b) {
                             add("OPEN_CALENDAR_URL", {a, b});
                         });
        QObject::connect(w, &W::agentSearchStartRequested,
                         [this](const QString &a, const QString &b, const QString &c,
                                const QString &d, const QString &e, const QString &f) {
                             add("AGENT_SEARCH_START", {a, b, c, d, e, f});
                         });
        QObject::connect(w, &W::assistantDisconnectRequested,
                         [this](const QString &a) { add("ASSISTANT_DISCONNECT", {a}); });
        QObject::connect(w, &W::assistantConnectProfileRequested,
                         [this](const QString &a) { add("ASSISTANT_CONNECT_PROFILE", {a}); });
        QObject::connect(w, &W::rerunSearchRequested,
                         [this](const QString &a) { add("RERUN_SEARCH", {a}); });
    }
    QStringList named(const QString &name) const
    {
        QStringList out;
        for (const QString &line : lines) {
            if (line == name || line.startsWith(name + '|'))
                out << line;
        }
        return out;
    }
};

struct PageView
{
    explicit PageView(const ProfilePageGenerator &generator)
        : widget(QStringLiteral("ap"))
    {
        widget.resize(1400, 900);
        widget.webView()->addLocalFolderResource(generator.htmlDir(),
                                                 QStringLiteral("tsrv://profile-pages"), 0);
        widget.show();
        url = generator.assistantPageUrl();
        commands.attach(&widget);
    }
    bool load()
    {
        QSignalSpy loaded(&widget, &BrowserWidget::loadFinished);
        widget.loadUrl(url);
        if (!loaded.wait(20000) || !loaded.last().value(0).toBool())
            return false;
        return QTest::qWaitFor(
            [&] {
                return eval("window.__assistantScriptDone === true").toBool() ||
                       eval("!!document.querySelector('.login-required, #reqInstall')").toBool();
            },
            10000);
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
    QString text(const QString &selector)
    {
        return eval(QStringLiteral("(function(){var e=document.querySelector(%1);"
                                   "return e?e.textContent:null;})()")
                        .arg(QString::fromUtf8(
                                 QJsonDocument(QJsonArray{selector}).toJson(QJsonDocument::Compact))
                                 .mid(1)
                                 .chopped(1)))
            .toString();
    }
    int count(const QString &selector)
    {
        return eval(QStringLiteral("document.querySelectorAll(%1).length")
                        .arg(QString::fromUtf8(
                                 QJsonDocument(QJsonArray{selector}).toJson(QJsonDocument::Compact))
                                 .mid(1)
                                 .chopped(1)))
            .toInt();
    }
    // Clicks the first element matching `selector` as a person would (a real event).
    void click(const QString &selector)
    {
        eval(QStringLiteral("(function(){var e=document.querySelector(%1);if(e)e.click();})()")
                 .arg(QString::fromUtf8(
                          QJsonDocument(QJsonArray{selector}).toJson(QJsonDocument::Compact))
                          .mid(1)
                          .chopped(1)));
    }
    BrowserWidget widget;
    QString url;
    Commands commands;
};

struct Inputs
{
    QList<AssistantConnection> connections;
    QList<AccountDigest> digests;
    bool loggedIn = true;
    ClaudeStatus status = ClaudeStatus::LoggedIn;
    QList<Profile> profiles;
    QSet<QString> starred;
    QMap<QString, QString> importance;
    QList<SavedSearch> searches;
    DriveWorkspace workspace;
};

void write(ProfilePageGenerator &generator, const Inputs &in)
{
    generator.generateAssistantPage(in.connections, in.digests, in.loggedIn, in.status, in.profiles,
                                    in.starred, in.importance, in.searches, in.workspace);
}

SavedSearch savedSearch(const QString &id, const QStringList &buckets, int results)
{
    SavedSearch s;
    s.id = id;
    s.providerEmail = QStringLiteral("a@x.com");
    s.query = QStringLiteral("from:boss");
    s.criteria = QStringLiteral("anything from the boss");
    s.labelName = QStringLiteral("Boss mail");
    s.bucketNames = buckets;
    s.savedAt = QStringLiteral("2026-03-04T10:00:00Z");
    for (int i = 0; i < results; ++i) {
        SearchResult r;
        r.messageId = QStringLiteral("%1-m%2").arg(id.left(4)).arg(i);
        r.from = QStringLiteral("Boss <boss@x.com>");
        r.subject = QStringLiteral("Result %1").arg(i);
        r.date = mailDate(1);
        r.relevanceNote = QStringLiteral("note");
        r.bucket = buckets.isEmpty() ? QString() : buckets.at(i % buckets.size());
        r.isRelevant = true;
        s.results.append(r);
    }
    return s;
}

const QString Xss = QStringLiteral(
    "\"'><img src=x onerror=\"window.__xss=1\"><script>window.__xss=2</script>&amp;");

} // namespace

class TestAssistantPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { Style::setDarkMode(true); }

    void variants_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("connections");
        QTest::addColumn<QString>("expected"); // what the page shows, see below
        for (int status = 0; status <= 2; ++status) {
            for (int n = 0; n <= 2; ++n) {
                QTest::addRow("signed out, status %d, %d connections", status, n)
                    << false << status << n << "signin";
                if (status < 2)
                    QTest::addRow("status %d, %d connections", status, n)
                        << true << status << n << (status == 0 ? "setup-pending" : "setup-done");
                else
                    QTest::addRow("signed in, %d connections", n)
                        << true << status << n << QStringLiteral("full-%1").arg(n);
            }
        }
    }
    void variants()
    {
        QFETCH(bool, loggedIn);
        QFETCH(int, status);
        QFETCH(int, connections);
        QFETCH(QString, expected);
        Inputs in;
        in.loggedIn = loggedIn;
        in.status = ClaudeStatus(status);
        in.profiles = {makeProfile("p1", "Work", "a@x.com"), makeProfile("p2", "Home", "B@Y.com"),
                       makeProfile("p3", "No mail", "")};
        if (connections >= 1)
            in.connections.append(connection("a@x.com", connections == 2));
        if (connections >= 2)
            in.connections.append(connection("b@y.com", true));
        in.digests = {digestOf({item("m1", "high", mailDate(0), true)})};
        ProfilePageGenerator generator;
        write(generator, in);
        PageView view(generator);
        QVERIFY(view.load());

        if (expected == "signin") {
            QCOMPARE(view.text(".login-required"),
                     QString("Sign in to your Tessaravine account to use the email assistant."));
            QCOMPARE(view.count("#chatMessages, #reqInstall, #digestCards"), 0);
            return;
        }
        if (expected.startsWith("setup")) {
            QCOMPARE(view.text(".onboarding-title"), QString("Meet your AI-powered assistant"));
            const bool done = expected == "setup-done";
            QCOMPARE(view.text("#reqInstall"), done ? QString("\u2713") : QString("\u25CB"));
            QCOMPARE(view.eval("document.getElementById('reqInstall').className").toString(),
                     done ? QString("req-check done") : QString("req-check pending"));
            QCOMPARE(view.text("#reqAuth"), QString("\u25CB"));
            QCOMPARE(view.text(".btn-setup"), QString("Set Up Claude"));
            QCOMPARE(view.count("#chatMessages, #tasksView, #newSearchOverlay"), 0);
            return;
        }
        // The whole page.
        QCOMPARE(view.text("h1.page-title"), QString("Claude Email Assistant"));
        QCOMPARE(view.eval("JSON.stringify(window.__connectedAccounts)").toString(),
                 connections == 0   ? QString("[]")
                 : connections == 1 ? QString("[\"a@x.com\"]")
                                    : QString("[\"a@x.com\",\"b@y.com\"]"));
        QCOMPARE(view.count("#btnSearches, #searchDropdownMenu"), 0);
        QCOMPARE(view.text(".ns-btn"), QString("+ New Search"));
        QCOMPARE(view.count("#chatDropOverlay"), 1);
        QCOMPARE(view.eval("document.body.firstElementChild.id").toString(),
                 QString("chatDropOverlay"));
        // One row per profile with an address; the case of the address does not matter.
        QCOMPARE(view.count("#connectionsList .connection-row"), 2);
        QCOMPARE(view.count("#connectionsList .connection-disconnect"), connections);
        if (connections == 0) {
            QCOMPARE(view.text(".no-connections"),
                     QString("No email accounts connected. Click the gear icon above to connect "
                             "one."));
            QCOMPARE(view.count("#digestCards, #checkEmailBtn"), 0);
            QVERIFY(view.text("#driveWorkspace .drive-notice").startsWith("No connected account"));
        } else {
            QCOMPARE(view.count("#digestCards .digest-row"), 1);
            QCOMPARE(view.count(".drive-notice"), connections == 1 ? 1 : 0);
        }
        // Only with two Drive accounts does the picker ask for one.
        QCOMPARE(view.count("#drivePickerAccount option"), connections == 2 ? 2 : 0);
    }

    // The digest area as tables: bucket rule, order, day headers, caps, stats and counts.
    void cards()
    {
        QList<DigestItem> items;
        DigestItem lowReply = item("lr", "high", mailDate(0, "09:00"), true);
        lowReply.userBucket = "low";
        lowReply.needsReply = true;
        items << lowReply;
        items << item("ur", "urgent", mailDate(0, "08:00"), true);
        DigestItem pst = item("pst", "medium", "Mon, 2 Mar 2026 23:30:00 -0800 (PST)");
        items << pst;
        items << item("junk", "medium", "not a date at all", true);
        items << item("iso", "medium", "2026-03-01T12:00:00Z");
        DigestItem fallback = item("fb", "medium", "Sun, 1 Mar 2026 08:00:00 GMT");
        items << fallback;
        DigestItem named = item("nm", "medium", mailDate(1));
        named.from = "\"Doe, Jane\" <jane@doe.com>";
        named.deadline = "null";
        named.attachments = {{"a0", "empty.txt", "text/plain", 0},
                             {"a1", "one.pdf", "application/pdf", 1536}};
        items << named;
        DigestItem bracket = item("br", "medium", mailDate(1));
        bracket.from = "<only@addr.com>";
        bracket.deadline = "Friday";
        items << bracket;

        QList<DigestItem> many;
        for (int i = 0; i < 51; ++i)
            many << item(QStringLiteral("h%1").arg(i, 2, 10, QChar('0')), "high",
                         mailDate(i % 3, QStringLiteral("%1:00").arg(10 + i % 10)), i % 2 == 0);
        AccountDigest failed;
        failed.providerEmail = "a@x.com";
        failed.error = "<token expired>";
        failed.items = {item("gone", "high", mailDate(0))};
        AccountDigest main = digestOf(items);
        main.urgentCount = 2;
        AccountDigest second = digestOf(many, "b@x.com");

        Inputs in;
        in.connections = {connection("a@x.com")};
        in.digests = {failed, main, second};
        in.starred = {"nm"};
        in.importance = {{"s-nm@y.com", "important"}};
        ProfilePageGenerator generator;
        write(generator, in);
        PageView view(generator);
        QVERIFY(view.load());

        QCOMPARE(view.text(".digest-error"), QString("a@x.com: <token expired>"));
        QCOMPARE(view.count(".digest-row[data-msgid=\"gone\"]"), 0);
        // 1 needs reply? none: the reply item sits in low by its own bucket.
        QCOMPARE(view.text(".digest-stats"), QString("\U0001F534 2 urgent \u00A0 59 total"));
        QCOMPARE(view.eval("Array.prototype.map.call(document.querySelectorAll('#digestCards "
                           ".digest-tab'),function(t){return "
                           "t.className+'='+t.querySelector('.tab-count').textContent;})")
                     .toStringList(),
                 QStringList({"digest-tab tab-reply=0", "digest-tab tab-high active=26",
                              "digest-tab tab-medium=1", "digest-tab tab-low=2"}));
        QCOMPARE(view.eval("document.querySelector('#digestCards "
                           ".digest-tab.active').firstChild.textContent.trim()")
                     .toString(),
                 QString("HIGH"));
        QCOMPARE(view.text("#panel-needs_reply .digest-empty"),
                 QString("No emails at this priority level"));
        // 51 in one bucket: 50 rows and the closing line.
        QCOMPARE(view.count("#panel-high .digest-row"), 50);
        QCOMPARE(view.eval("Array.prototype.slice.call(document.querySelectorAll('#panel-high "
                           ".digest-empty')).pop().textContent")
                     .toString(),
                 QString("Showing 50 of 51 emails"));
        QCOMPARE(view.eval("document.querySelector('#panel-high .digest-row').id").toString(),
                 QString("row-high-0"));
        // Day headers in order, a day's rows in descending raw-date order.
        QCOMPARE(view.eval("Array.prototype.map.call(document.querySelectorAll('#panel-high "
                           ".digest-date-header'),function(h){return h.textContent;})")
                     .toStringList()
                     .mid(0, 2),
                 QStringList({"Today", "Yesterday"}));
        const QStringList todayHigh =
            view.eval("Array.prototype.map.call(document.querySelectorAll('#panel-high "
                      ".digest-row[data-datekey=\"' + document.querySelector('#panel-high "
                      ".digest-date-header').getAttribute('data-datekey') + "
                      "'\"]'),function(r){return r.querySelector('.di-time').textContent;})")
                .toStringList();
        QVERIFY(todayHigh.size() >= 10);
        QCOMPARE(todayHigh.first(), QString("7:00 PM"));
        // Medium: unknown first, then dates, the Pacific date by its instant in local time.
        const QStringList mediumHeaders =
            view.eval("Array.prototype.map.call(document.querySelectorAll('#panel-medium "
                      ".digest-date-header'),function(h){return "
                      "h.getAttribute('data-datekey')+'='+h.textContent;})")
                .toStringList();
        const QString pstKey = QDateTime(QDate(2026, 3, 3), QTime(7, 30), Qt::UTC)
                                   .toLocalTime()
                                   .date()
                                   .toString("yyyy-MM-dd");
        QCOMPARE(mediumHeaders.first(), QString("unknown=unknown"));
        QVERIFY2(mediumHeaders.contains(
                     pstKey + "=" +
                     QLocale::c().toString(QDate::fromString(pstKey, "yyyy-MM-dd"), "dddd, MMM d")),
                 qPrintable(mediumHeaders.join(';')));
        QCOMPARE(view.eval("document.querySelector('[data-msgid=\"junk\"] .di-time').textContent")
                     .toString(),
                 QString());
        QCOMPARE(
            view.eval("document.querySelector('[data-msgid=\"fb\"]').getAttribute('data-datekey')")
                .toString(),
            QDateTime(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC)
                .toLocalTime()
                .date()
                .toString("yyyy-MM-dd"));
        QCOMPARE(
            view.eval("document.querySelector('[data-msgid=\"iso\"]').getAttribute('data-datekey')")
                .toString(),
            QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC)
                .toLocalTime()
                .date()
                .toString("yyyy-MM-dd"));
        // The reply item in low, with "Move to: Low" selected and its badge; urgent selects none.
        QCOMPARE(view.count("#panel-low .digest-row[data-msgid=\"lr\"] .di-reply-badge"), 1);
        QCOMPARE(view.eval("document.querySelector('[data-msgid=\"lr\"] "
                           ".detail-bucket').selectedOptions[0].textContent")
                     .toString(),
                 QString("Move to: Low"));
        QCOMPARE(view.count("[data-msgid=\"ur\"] .detail-bucket option[selected]"), 0);
        QCOMPARE(view.count("#panel-low .digest-row[data-msgid=\"ur\"]"), 1);
        // Display names, star, importance, sizes, deadline.
        QCOMPARE(view.text("[data-msgid=\"nm\"] .di-from"), QString("Doe, Jane"));
        QCOMPARE(view.text("[data-msgid=\"br\"] .di-from"), QString("<only@addr.com>"));
        QCOMPARE(view.text("[data-msgid=\"nm\"] .di-star"), QString("\u2605"));
        QCOMPARE(view.eval("document.querySelector('[data-msgid=\"nm\"]').className").toString(),
                 QString("digest-row sender-important"));
        QCOMPARE(view.eval("Array.prototype.map.call(document.querySelectorAll('[data-msgid=\"nm\"]"
                           " .detail-attachment-row'),function(r){var "
                           "s=r.querySelector('.att-size');return "
                           "r.querySelector('.att-name').textContent+(s?s.textContent:'');})")
                     .toStringList(),
                 QStringList({"empty.txt", "one.pdf(1 KB)"}));
        QCOMPARE(view.text("[data-msgid=\"nm\"] .di-attach-badge"), QString("\U0001F4CE 2"));
        QCOMPARE(view.count("[data-msgid=\"nm\"] .detail-deadline"), 0);
        QCOMPARE(view.text("[data-msgid=\"br\"] .detail-deadline"), QString("Friday"));
        QCOMPARE(view.text("[data-msgid=\"nm\"] .di-envelope"), QString("\u2709\uFE0E"));
    }

    void emptyDigest()
    {
        ProfilePageGenerator generator;
        const QString html = generator.buildDigestCards({}, {}, {});
        QVERIFY(!html.contains("digest-stats"));
        QCOMPARE(html.count("No emails at this priority level"), 4);
        QVERIFY(html.contains("digest-tab tab-reply active"));
        QCOMPARE(ProfilePageGenerator::sizeText(1048575), QString("1023 KB"));
        QCOMPARE(ProfilePageGenerator::sizeText(5 * 1048576 + 1), QString("5 MB"));
        QCOMPARE(ProfilePageGenerator::dayKey("Tue, 3 Mar 2026 99:00:00 +0000"),
                 QString("unknown"));
    }

    void savedSearches()
    {
        Inputs in;
        in.connections = {connection("a@x.com")};
        const QString id = "0123abcd-0000-4000-8000-000000000001";
        in.searches = {savedSearch(id, {"Invoices", "Other"}, 4),
                       savedSearch("ffffeeee-0000-4000-8000-000000000002", {}, 2)};
        in.searches[0].bucketNames.insert(1, "Never used");
        in.searches[0].savedAt = "garbage-date-text";
        ProfilePageGenerator generator;
        write(generator, in);
        PageView view(generator);
        QVERIFY(view.load());
        QCOMPARE(view.count("#searchMenuSlot .search-menu-item"), 2);
        QCOMPARE(view.text(".search-menu-item .search-item-date"), QString("\u00B7 garbage-da"));
        QCOMPARE(view.eval("Array.prototype.map.call(document.querySelectorAll('#searchView-" + id +
                           " .digest-tab'),function(t){return t.textContent;})")
                     .toStringList(),
                 QStringList({"Invoices 2", "Never used 0", "Other 2"}));
        QCOMPARE(view.eval("Array.prototype.map.call(document.querySelectorAll('#searchView-" + id +
                           " .digest-row'),function(r){return r.id;})")
                     .toStringList(),
                 QStringList(
                     {"srow-0123abcd-0", "srow-0123abcd-1", "srow-0123abcd-2", "srow-0123abcd-3"}));
        QCOMPARE(view.count("#searchViews .left-view"), 2);
        QCOMPARE(view.text("#searchDetail-ffffeeee-0000-4000-8000-000000000002 div:last-child"),
                 QString("Results: 2 email(s)"));
        QCOMPARE(view.eval("document.querySelector('#searchView-ffffeeee-0000-4000-8000-"
                           "000000000002 .digest-panel').className")
                     .toString(),
                 QString("digest-panel active"));
        QCOMPARE(view.eval("document.querySelector('#srow-0123abcd-0').getAttribute('data-sender')")
                     .toString(),
                 QString("boss@x.com"));
        // Tabs of a search view switch in their scope and send nothing.
        view.click("#searchView-" + id + " .digest-tab[data-tab=\"Other\"]");
        QCOMPARE(view.eval("document.querySelector('#searchView-" + id +
                           " .digest-panel.active').getAttribute('data-tab')")
                     .toString(),
                 QString("Other"));
        QCOMPARE(view.eval("document.querySelector('#digestCards "
                           ".digest-tab.active').getAttribute('data-tab')")
                     .toString(),
                 QString("needs_reply"));
        QVERIFY(view.commands.named("ACTIVE_TAB").isEmpty());
        // The menu: a view by click, re-run by its button.
        view.click("#btnSearches");
        QCOMPARE(view.eval("document.getElementById('searchDropdownMenu').className").toString(),
                 QString("search-dropdown-menu open"));
        view.click(".search-menu-item");
        QCOMPARE(view.eval("window.__activeSearchId").toString(), id);
        QCOMPARE(view.eval("document.querySelector('.left-view.active').id").toString(),
                 "searchView-" + id);
        view.click(".search-menu-item .search-rerun-btn");
        QTRY_COMPARE(view.commands.named("RERUN_SEARCH"), QStringList({"RERUN_SEARCH|" + id}));
    }

    // Every outside text shows as text, its controls send exactly its values, no script runs.
    void hostileTexts()
    {
        DigestItem evil = item("m'1\"<", "high", mailDate(0), true);
        evil.from = Xss + " <evil@x.com>";
        evil.subject = Xss;
        evil.summary = Xss;
        evil.senderEmail = "ev'il\"@x.com";
        evil.actionItems = {Xss};
        evil.category = Xss;
        evil.attachments = {{"att'\"1", Xss + ".pdf", "application/pdf\"'", 10}};
        AccountDigest failed;
        failed.providerEmail = Xss;
        failed.error = Xss;
        Inputs in;
        in.connections = {connection("a@x.com", true), connection(Xss, true)};
        in.digests = {digestOf({evil}), failed};
        in.profiles = {makeProfile(Xss, Xss, Xss + "@x.com")};
        in.workspace = {Xss, "f1", Xss};
        SavedSearch search = savedSearch("id'\"<x>", {Xss}, 1);
        search.labelName = Xss;
        search.query = Xss;
        search.results[0].bucket = Xss;
        in.searches = {search};
        ProfilePageGenerator generator;
        write(generator, in);
        PageView view(generator);
        QVERIFY(view.load());

        QCOMPARE(view.text(".di-subject"), Xss);
        QCOMPARE(view.text(".att-name"), Xss + ".pdf");
        QCOMPARE(view.text(".digest-error"), Xss + ": " + Xss);
        QCOMPARE(view.text(".drive-folder-name"), Xss);
        QCOMPARE(view.text(".search-item-label"), Xss);
        QCOMPARE(view.text("#searchViews .digest-tab"), Xss + " 1");
        QCOMPARE(view.eval("document.querySelector('#searchViews .digest-panel')"
                           ".getAttribute('data-tab')")
                     .toString(),
                 Xss);
        QCOMPARE(view.text("#connectionsList .connection-name"), Xss + " (" + Xss + "@x.com)");
        QCOMPARE(view.eval("window.__connectedAccounts[1]").toString(), Xss);
        QCOMPARE(view.count("img, iframe"), 0);

        view.click(".att-save-btn");
        QTRY_COMPARE(view.commands.named("DRIVE_SAVE_ATTACHMENT"),
                     QStringList({QStringList({"DRIVE_SAVE_ATTACHMENT", "a@x.com", "m'1\"<",
                                               "att'\"1", Xss + ".pdf", "application/pdf\"'"})
                                      .join('|')}));
        view.click(".di-star");
        view.eval("(function(){var s=document.querySelector('#digestCards "
                  ".detail-importance');s.value='irrelevant';s.dispatchEvent(new "
                  "Event('change',{bubbles:true}));})()");
        view.click("#connectionsList .connection-connect");
        QTRY_COMPARE(view.commands.named("ASSISTANT_CONNECT_PROFILE"),
                     QStringList({"ASSISTANT_CONNECT_PROFILE|" + Xss}));
        QCOMPARE(view.commands.named("DIGEST_STAR"), QStringList({"DIGEST_STAR|m'1\"<"}));
        QCOMPARE(view.commands.named("DIGEST_SENDER"),
                 QStringList({"DIGEST_SENDER|ev'il\"@x.com|irrelevant"}));
        QVERIFY(view.eval("window.__xss === undefined").toBool());

        // The policy: markup pushed into the page runs no handler and no script.
        view.eval("window.__updateAssistant({html: '<img src=\"data:,x\" "
                  "onerror=\"window.__xss=3\"><script>window.__xss=4</script>'})");
        QTest::qWait(300);
        QVERIFY(view.eval("window.__xss === undefined").toBool());
        QVERIFY(view.eval("document.querySelector('meta[http-equiv=\"Content-Security-Policy\"]')."
                          "content")
                    .toString()
                    .contains("script-src 'nonce-"));
    }

    void setUpWizard()
    {
        Inputs in;
        in.status = ClaudeStatus::NotInstalled;
        ProfilePageGenerator generator;
        write(generator, in);
        PageView view(generator);
        QVERIFY(view.load());
        view.click(".btn-setup");
        QTRY_COMPARE(view.commands.named("CLAUDE_INSTALL").size(), 1);
        QCOMPARE(view.eval("document.getElementById('step1').className").toString(),
                 QString("setup-step current"));
        view.eval("onInstallComplete(false)");
        QVERIFY(view.text("#setupStatus .setup-error").startsWith("Installation failed."));
        QCOMPARE(view.eval("Array.prototype.map.call(document.querySelectorAll('#onboardingActions "
                           "button'),function(b){return b.textContent;})")
                     .toStringList(),
                 QStringList({"Retry", "Cancel"}));
        view.click("#onboardingActions .btn-later");
        QCOMPARE(view.eval("Array.prototype.map.call(document.querySelectorAll('#onboardingActions "
                           "button'),function(b){return b.textContent;})")
                     .toStringList(),
                 QStringList({"Set Up Claude", "Maybe Later"}));
        QCOMPARE(
            view.eval(
                    "document.querySelectorAll('.setup-step.current, .setup-step.complete').length")
                .toInt(),
            0);
        QCOMPARE(view.eval("document.getElementById('setupProgress').className").toString(),
                 QString("setup-progress"));
        QCOMPARE(view.text("#setupStatus"), QString());
        // Again: installed now, signed in, and the mail connection 500 ms later.
        view.click(".btn-setup");
        view.eval("onInstallComplete(true)");
        QTRY_COMPARE(view.commands.named("CLAUDE_LOGIN").size(), 1);
        QElapsedTimer sinceLogin;
        sinceLogin.start();
        view.eval("onLoginComplete(true)");
        QCOMPARE(view.text("#reqAuth"), QString("\u2713"));
        QTRY_COMPARE_WITH_TIMEOUT(view.commands.named("SETUP_CONNECT_GMAIL").size(), 1, 2000);
        QVERIFY(sinceLogin.elapsed() >= 480);
    }

    // Tabs, filters, rows and the toolbar in the real engine.
    void digestScript()
    {
        QList<DigestItem> items;
        items << item("r1", "high", mailDate(0), true) << item("r2", "high", mailDate(1), true)
              << item("r3", "medium", mailDate(1), true) << item("r4", "low", mailDate(2), false)
              << item("r5", "high", mailDate(2), false);
        items[0].needsReply = true;
        items[1].senderEmail = "same@y.com";
        items[2].senderEmail = "same@y.com";
        Inputs in;
        in.connections = {connection("a@x.com")};
        in.digests = {digestOf(items)};
        const QString id = "5555aaaa-0000-4000-8000-000000000003";
        SavedSearch search = savedSearch(id, {}, 1);
        search.results[0].messageId = "r3";
        in.searches = {search};
        ProfilePageGenerator generator;
        write(generator, in);
        PageView view(generator);
        QVERIFY(view.load());

        view.click("#digestCards .digest-tab[data-tab=\"high\"]");
        QTRY_COMPARE(view.commands.named("ACTIVE_TAB"), QStringList({"ACTIVE_TAB|high"}));
        QCOMPARE(view.eval("window.__activeTab").toString(), QString("high"));
        QCOMPARE(
            view.eval("document.querySelector('#digestCards .digest-panel.active').id").toString(),
            QString("panel-high"));

        // A search spans all buckets; "All" then ticks only what shows in the active panel.
        view.eval("(function(){var f=document.getElementById('digestSearch');f.value='SUBJECT "
                  "R';f.dispatchEvent(new Event('input',{bubbles:true}));})()");
        QCOMPARE(view.eval("Array.prototype.filter.call(document.querySelectorAll('#digestCards "
                           ".digest-row'),function(r){return r.offsetParent!==null;}).length")
                     .toInt(),
                 5);
        view.eval("(function(){var f=document.getElementById('digestSearch');f.value='subject "
                  "r2';f.dispatchEvent(new Event('input',{bubbles:true}));})()");
        QCOMPARE(view.eval("Array.prototype.filter.call(document.querySelectorAll('#digestCards "
                           ".digest-row'),function(r){return "
                           "r.offsetParent!==null;}).map(function(r){return "
                           "r.getAttribute('data-msgid');})")
                     .toStringList(),
                 QStringList({"r2"}));
        QCOMPARE(
            view.eval("Array.prototype.filter.call(document.querySelectorAll('#panel-high "
                      ".digest-date-header'),function(h){return h.offsetParent!==null;}).length")
                .toInt(),
            1);
        view.click("#digestSelectAll");
        QCOMPARE(view.text("#selectionBadge"), QString("1 selected"));
        QCOMPARE(
            view.eval("document.getElementById('selectionBadge').classList.contains('visible')")
                .toBool(),
            true);
        // A date filter alone: every bucket's rows of that day.
        view.eval("(function(){var f=document.getElementById('digestSearch');f.value='';var "
                  "d=document.getElementById('digestDatePicker');d.value=document.querySelector('["
                  "data-msgid=\"r2\"]').getAttribute('data-datekey');d.dispatchEvent(new "
                  "Event('change',{bubbles:true}));})()");
        QCOMPARE(view.eval("Array.prototype.filter.call(document.querySelectorAll('#digestCards "
                           ".digest-row'),function(r){return "
                           "r.offsetParent!==null;}).map(function(r){return "
                           "r.getAttribute('data-msgid');}).sort()")
                     .toStringList(),
                 QStringList({"r2", "r3"}));
        view.eval("(function(){var "
                  "d=document.getElementById('digestDatePicker');d.value='';d.dispatchEvent(new "
                  "Event('change',{bubbles:true}));})()");
        QCOMPARE(view.eval("Array.prototype.filter.call(document.querySelectorAll('#digestCards "
                           ".digest-panel'),function(p){return "
                           "p.offsetParent!==null;}).map(function(p){return p.id;})")
                     .toStringList(),
                 QStringList({"panel-high"}));

        // Expanding twice marks read once; the tab count goes down once.
        const QString highCount = "document.querySelector('#digestCards "
                                  ".digest-tab[data-tab=\"high\"] .tab-count').textContent";
        QCOMPARE(view.eval(highCount).toString(), QString("1"));
        // A row read from the start was never counted.
        view.click("#panel-high [data-msgid=\"r5\"] .di-subject");
        QCOMPARE(view.eval(highCount).toString(), QString("1"));
        view.click("#panel-high [data-msgid=\"r2\"] .di-subject");
        view.click("#panel-high [data-msgid=\"r2\"] .di-subject");
        view.click("#panel-high [data-msgid=\"r2\"] .di-subject");
        QTRY_COMPARE(view.commands.named("DIGEST_MARK_READ"),
                     QStringList({"DIGEST_MARK_READ|a@x.com|r5", "DIGEST_MARK_READ|a@x.com|r2"}));
        QCOMPARE(view.eval(highCount).toString(), QString("0"));
        QCOMPARE(view.eval("document.querySelector('[data-msgid=\"r2\"]').className").toString(),
                 QString("digest-row read expanded"));

        // Sender importance reaches every row of the sender, in every view.
        view.eval("(function(){var s=document.querySelector('#panel-high [data-msgid=\"r2\"] "
                  ".detail-importance');s.value='important';s.dispatchEvent(new "
                  "Event('change',{bubbles:true}));})()");
        QTRY_COMPARE(view.commands.named("DIGEST_SENDER"),
                     QStringList({"DIGEST_SENDER|same@y.com|important"}));
        QCOMPARE(view.count(".digest-row.sender-important"), 2);
        QCOMPARE(view.eval("document.querySelector('[data-msgid=\"r3\"] .detail-importance').value")
                     .toString(),
                 QString("important"));
        QCOMPARE(view.eval("document.querySelector('#panel-medium [data-msgid=\"r3\"] "
                           ".detail-bucket').value")
                     .toString(),
                 QString("medium"));

        // Native move: no echo; a move to the bucket it is in does nothing.
        view.eval("moveToBucket('r1', 'needs_reply', true)");
        QTest::qWait(400);
        QCOMPARE(view.count("#panel-needs_reply .digest-row[data-msgid=\"r1\"]"), 1);
        view.eval("moveToBucket('r1', 'low', true)");
        QTRY_COMPARE(view.count("#panel-low .digest-row[data-msgid=\"r1\"]"), 1);
        QCOMPARE(view.eval("document.querySelector('[data-msgid=\"r1\"] .detail-bucket').value")
                     .toString(),
                 QString("low"));
        QCOMPARE(view.eval("document.querySelector('#digestCards .digest-tab[data-tab=\"low\"] "
                           ".tab-count').textContent")
                     .toString(),
                 QString("1"));
        QVERIFY(view.commands.named("DIGEST_BUCKET").isEmpty());
        // From the search view's select: the digest view's row of that message moves.
        view.eval("(function(){var s=document.querySelector('#searchView-" + id +
                  " .detail-bucket');s.value='high';s.dispatchEvent(new "
                  "Event('change',{bubbles:true}));})()");
        QTRY_COMPARE(view.commands.named("DIGEST_BUCKET"), QStringList({"DIGEST_BUCKET|r3|high"}));
        QTRY_COMPARE(view.count("#panel-high .digest-row[data-msgid=\"r3\"]"), 1);
        QCOMPARE(view.count("#searchView-" + id + " .digest-row[data-msgid=\"r3\"]"), 1);

        // Delete waits for the native removal; Trash hides at once.
        view.click("#panel-high [data-msgid=\"r2\"] .detail-action.delete");
        QTRY_COMPARE(view.commands.named("DIGEST_DELETE"),
                     QStringList({"DIGEST_DELETE|a@x.com|r2"}));
        QCOMPARE(view.count(".digest-row[data-msgid=\"r2\"]"), 1);
        view.eval("window.__removeRow('r2')");
        QTRY_COMPARE(view.count(".digest-row[data-msgid=\"r2\"]"), 0);

        // Trash hides the ticked rows at once; a tab switch or a filter does not bring them back.
        view.eval("document.querySelector('.digest-row[data-msgid=\"r4\"] .di-checkbox').click();"
                  "trashSelected(); switchTab('low');");
        QTRY_COMPARE(view.commands.named("DIGEST_DELETE").last(),
                     QString("DIGEST_DELETE|a@x.com|r4"));
        QCOMPARE(view.eval("document.querySelector('.digest-row[data-msgid=\"r4\"]')"
                           ".offsetParent === null")
                     .toBool(),
                 true);
        view.eval("(function(){var f=document.getElementById('digestSearch');f.value='subject';"
                  "f.dispatchEvent(new Event('input',{bubbles:true}));f.value='';"
                  "f.dispatchEvent(new Event('input',{bubbles:true}));})()");
        QCOMPARE(view.eval("document.querySelector('.digest-row[data-msgid=\"r4\"]')"
                           ".offsetParent === null")
                     .toBool(),
                 true);
        QVERIFY(!view.eval("document.getElementById('digestSelectAll').checked").toBool());
    }

    void meetingForm_data()
    {
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("start");
        QTest::newRow("10:40") << "2026-03-10T10:40:00"
                               << "2026-03-10"
                               << "12:00";
        QTest::newRow("23:40") << "2026-03-10T23:40:00"
                               << "2026-03-11"
                               << "01:00";
        QTest::newRow("10:10") << "2026-03-10T10:10:00"
                               << "2026-03-10"
                               << "11:30";
    }
    void meetingForm()
    {
        QFETCH(QString, now);
        QFETCH(QString, date);
        QFETCH(QString, start);
        DigestItem mail = item("mt", "high", mailDate(0));
        mail.to = "A@X.com, Carol <carol@z.org>";
        mail.cc = "carol@z.org";
        Inputs in;
        in.connections = {connection("a@x.com")};
        in.digests = {digestOf({mail})};
        ProfilePageGenerator generator;
        write(generator, in);
        PageView view(generator);
        QVERIFY(view.load());
        view.eval("window.__assistantNow = function () { return new Date('" + now + "'); }");
        view.click("[data-msgid=\"mt\"] [data-row-act=\"schedule\"]");
        QCOMPARE(view.eval("document.getElementById('calDate').value").toString(), date);
        QCOMPARE(view.eval("document.getElementById('calStart').value").toString(), start);
        QCOMPARE(view.eval("Array.prototype.map.call(document.querySelectorAll('.cal-attendee-chip'"
                           "),function(c){return c.getAttribute('data-address');})")
                     .toStringList(),
                 QStringList({"s-mt@y.com", "carol@z.org"}));
        view.eval("document.getElementById('calStart').value='23:30'");
        view.click(".cal-form .btn-primary");
        QTRY_COMPARE(view.commands.named("ASSISTANT_CHAT").size(), 1);
        const QString message = view.commands.named("ASSISTANT_CHAT").first().split('|').at(1);
        QVERIFY2(message.startsWith("Create a calendar event: \"Subject mt\" on "),
                 qPrintable(message));
        QVERIFY2(
            message.contains(
                " from 11:30 PM to 12:30 AM. Attendees: s-mt@y.com, carol@z.org. Include Google "
                "Meet. Use account a@x.com. Go ahead and create it \u2014 no need to confirm."),
            qPrintable(message));
        QCOMPARE(view.count("#calendarFormOverlay"), 0);
        QCOMPARE(view.count(".chat-bubble.user"), 1);
    }

    void chatPanel()
    {
        Inputs in;
        in.connections = {connection("a@x.com")};
        in.digests = {digestOf({item("c1", "high", mailDate(0))})};
        ProfilePageGenerator generator;
        write(generator, in);
        PageView view(generator);
        QVERIFY(view.load());
        // A line said before the transcript arrives (a search's progress) stays, after it.
        view.eval("window.addChatMessage('assistant', '[Search] Authenticating')");
        view.eval("window.__loadChatHistory([{role:'user',text:'hi "
                  "<b>'},{role:'assistant',text:'see https://calendar.google.com/event?x=1 and "
                  "https://www.google.com.evil.test/calendar/x or https://example.com/a)'}])");
        view.eval("window.__loadChatHistory([{role:'user',text:'second'}])");
        QCOMPARE(
            view.eval("Array.prototype.map.call(document.querySelector('#chatMessages').children,"
                      "function(b){return b.className+':'+b.textContent;})")
                .toStringList(),
            QStringList({"chat-bubble user:hi <b>",
                         "chat-bubble assistant:see https://calendar.google.com/event?x=1 and "
                         "https://www.google.com.evil.test/calendar/x or https://example.com/a)",
                         "chat-bubble assistant:[Search] Authenticating"}));
        QCOMPARE(view.count(".chat-bubble a"), 3);
        view.eval("window.__defaultCalendarAccount = 'cal@x.com'");
        const QString before = view.widget.page()->url().toString();
        view.eval("document.querySelectorAll('.chat-bubble a')[0].click()");
        view.eval("document.querySelectorAll('.chat-bubble a')[1].click()");
        view.eval("document.querySelectorAll('.chat-bubble a')[2].click()");
        QTRY_COMPARE(
            view.commands.named("OPEN_CALENDAR_URL"),
            QStringList({"OPEN_CALENDAR_URL|https://calendar.google.com/event?x=1|cal@x.com"}));
        QTRY_COMPARE(view.commands.named("DIGEST_OPEN_URL"),
                     QStringList({"DIGEST_OPEN_URL|https://www.google.com.evil.test/calendar/x",
                                  "DIGEST_OPEN_URL|https://example.com/a"}));
        QTest::qWait(200);
        QCOMPARE(view.widget.page()->url().toString(), before);
        // A middle click on a link opens nothing either, from the page's start on.
        QVERIFY(view.eval("(function(){var e=new MouseEvent('auxclick',{button:1,bubbles:true,"
                          "cancelable:true});document.querySelectorAll('.chat-bubble a')[2]."
                          "dispatchEvent(e);return e.defaultPrevented;})()")
                    .toBool());

        // Text and error: two bubbles, assistant first; the busy state ends.
        view.eval(
            "(function(){var i=document.getElementById('chatInput');i.value='  hello  ';})()");
        view.click("#chatSend");
        QTRY_COMPARE(view.commands.named("ASSISTANT_CHAT"),
                     QStringList({"ASSISTANT_CHAT|hello||0|"}));
        QVERIFY(view.eval("document.getElementById('chatSend').disabled").toBool());
        view.click("#chatSend");
        view.eval("window.__chatResponse({text:'answer', error:'oops'})");
        QCOMPARE(view.eval("Array.prototype.slice.call(document.querySelectorAll('.chat-bubble'),-"
                           "2).map(function(b){return b.className+':'+b.textContent;})")
                     .toStringList(),
                 QStringList({"chat-bubble assistant:answer", "chat-bubble system:oops"}));
        QVERIFY(!view.eval("document.getElementById('chatSend').disabled").toBool());

        // An image alone, dropped: the announcing bubble and an empty message with one image.
        // A dropped link and a dropped text file are neither kept nor followed.
        view.eval("(function(){function drop(files){var dt=new "
                  "DataTransfer();files.forEach(function(f){dt.items.add(f);});"
                  "dt.setData('text/uri-list','https://example.com/');"
                  "var e=new "
                  "DragEvent('drop',{bubbles:true,cancelable:true,dataTransfer:dt});document.body."
                  "dispatchEvent(e);window.__dropPrevented=e.defaultPrevented;}"
                  "drop([new File([new Uint8Array([137,80,78,71])],'a.png',{type:'image/png'}),new "
                  "File(['x'],'a.txt',{type:'text/plain'})]);})()");
        QVERIFY(view.eval("window.__dropPrevented").toBool());
        QTRY_COMPARE(view.eval("window.__chatImageCount()").toInt(), 1);
        view.click("#chatSend");
        QTRY_COMPARE(view.commands.named("ASSISTANT_CHAT").size(), 2);
        QCOMPARE(view.commands.named("ASSISTANT_CHAT").last(), QString("ASSISTANT_CHAT|||1|"));
        QCOMPARE(view.eval("Array.prototype.slice.call(document.querySelectorAll('.chat-bubble'),-"
                           "1)[0].textContent")
                     .toString(),
                 QString("\U0001F4CE 1 image(s) attached"));
        QCOMPARE(view.widget.page()->url().toString(), before);
    }

    // The Drive picker: the root is never selected, a stale level answer is dropped, and a folder
    // chosen for an agent search goes out with the search only.
    void drivePicker()
    {
        Inputs in;
        in.connections = {connection("a@x.com", true)};
        ProfilePageGenerator generator;
        write(generator, in);
        PageView view(generator);
        QVERIFY(view.load());
        view.eval("openDriveFolderPicker()");
        QTRY_COMPARE(view.commands.named("DRIVE_PICKER_LIST"),
                     QStringList({"DRIVE_PICKER_LIST||root"}));
        view.eval("window.__driveRenderFolderList('root', [{id:'f1', name:\"It's <b>\"}])");
        view.click(".drive-picker-folder");
        QTRY_COMPARE(view.commands.named("DRIVE_PICKER_LIST").last(),
                     QString("DRIVE_PICKER_LIST||f1"));
        view.eval("window.__driveRenderFolderList('root', [{id:'stale', name:'stale'}])");
        QCOMPARE(view.text("#drivePickerList"), QString("Loading\u2026"));
        view.eval("window.__driveRenderFolderList('f1', [])");
        QCOMPARE(view.text("#drivePickerList"),
                 QString("No subfolders here. You can select this folder or create one."));
        QCOMPARE(view.text("#drivePickerBreadcrumb"), QString("My Drive/It's <b>"));
        // Back at the root, selecting only alerts (answered by the view's dialog handler).
        view.eval("window.alert = function (m) { window.__alerted = m; }");
        view.click("#drivePickerBreadcrumb .crumb");
        view.eval("driveSelectCurrentFolder()");
        QCOMPARE(view.eval("window.__alerted").toString(),
                 QString("Please navigate into a folder (or create one) before selecting."));
        view.eval("drivePickerEnter('f1', 'Folder')");
        view.eval("driveSelectCurrentFolder()");
        QTRY_COMPARE(view.commands.named("DRIVE_PICKER_SELECT"),
                     QStringList({"DRIVE_PICKER_SELECT||f1|Folder"}));

        // For an agent search.
        view.eval(
            "openNewSearch(); document.getElementById('nsType').value='agent'; nsTypeChanged(); "
            "nsPickFolder(); drivePickerEnter('f2','Agent folder'); driveSelectCurrentFolder();");
        QCOMPARE(view.text("#nsSelectedFolder"), QString("Agent folder"));
        QCOMPARE(view.commands.named("DRIVE_PICKER_SELECT").size(), 1);
        view.eval("document.getElementById('nsPrompt').value='find invoices'; nsSubmit();");
        QTRY_COMPARE(view.commands.named("AGENT_SEARCH_START").size(), 1);
        QCOMPARE(view.commands.named("AGENT_SEARCH_START").first().split('|').mid(4),
                 QStringList({"f2", "Agent folder", ""}));
        QCOMPARE(view.text("#nsSubmitBtn"), QString("Working\u2026"));
        view.eval("window.__nsAgentReady('the plan')");
        QCOMPARE(view.text("#nsSubmitBtn"), QString("Execute"));
        QVERIFY(!view.eval("document.getElementById('nsReplyInput').disabled").toBool());
        QCOMPARE(view.count(".ns-conv-thinking"), 0);
    }

    // Escape closes the uppermost open box, as a person pressing it from the keyboard would.
    void escapeClosesTheBoxes()
    {
        Inputs in;
        in.connections = {connection("a@x.com", true)};
        ProfilePageGenerator generator;
        write(generator, in);
        PageView view(generator);
        QVERIFY(view.load());
        const auto open = [&view](const QString &id) {
            return view
                .eval(QStringLiteral("document.getElementById('%1').classList"
                                     ".contains('active')")
                          .arg(id))
                .toBool();
        };
        const auto pressEscape = [&view] {
            QWidget *target = view.widget.webView()->focusProxy();
            QVERIFY(target);
            target->setFocus();
            QTest::keyClick(target, Qt::Key_Escape);
        };
        view.eval("openNewSearch(); document.getElementById('nsPrompt').focus();");
        QVERIFY(open("newSearchOverlay"));
        view.eval("nsPickFolder()");
        QVERIFY(QTest::qWaitFor([&] { return open("drivePickerOverlay"); }, 5000));

        pressEscape();
        QVERIFY(QTest::qWaitFor([&] { return !open("drivePickerOverlay"); }, 5000));
        QVERIFY(open("newSearchOverlay"));
        pressEscape();
        QVERIFY(QTest::qWaitFor([&] { return !open("newSearchOverlay"); }, 5000));

        view.eval("openAssistantSettings()");
        QVERIFY(open("assistantSettingsOverlay"));
        pressEscape();
        QVERIFY(QTest::qWaitFor([&] { return !open("assistantSettingsOverlay"); }, 5000));

        view.eval("openTaskForm()");
        QCOMPARE(view.count("#calendarFormOverlay"), 1);
        pressEscape();
        QVERIFY(QTest::qWaitFor([&] { return view.count("#calendarFormOverlay") == 0; }, 5000));
    }

    // The task form's day boxes stand in a row, each beside its name, not stretched to the width.
    void taskFormDaysStandInARow()
    {
        Inputs in;
        in.connections = {connection("a@x.com", true)};
        ProfilePageGenerator generator;
        write(generator, in);
        PageView view(generator);
        QVERIFY(view.load());
        view.eval("openTaskForm()");
        QCOMPARE(view.count("#taskDays input[type=checkbox]"), 7);
        const QVariantMap layout =
            view.eval(
                    "(function(){"
                    "var labels = document.querySelectorAll('#taskDays label');"
                    "var box = labels[0].querySelector('input').getBoundingClientRect();"
                    "var line = labels[0].getBoundingClientRect();"
                    "return {boxWidth: box.width, formWidth: "
                    "document.getElementById('taskDays').getBoundingClientRect().width,"
                    "sameRow: labels[1].getBoundingClientRect().top === line.top,"
                    "boxBesideName: box.right <= line.right && box.top < line.bottom &&"
                    " labels[0].getClientRects().length === 1 && line.height < 2 * box.height + 8};"
                    "})()")
                .toMap();
        QVERIFY2(layout.value("boxWidth").toDouble() < 40,
                 qPrintable(layout.value("boxWidth").toString()));
        QVERIFY(layout.value("formWidth").toDouble() > 200);
        QVERIFY(layout.value("sameRow").toBool());
        QVERIFY(layout.value("boxBesideName").toBool());
    }
};

TSV_WEBENGINE_TEST_MAIN(TestAssistantPage)
#include "tst_assistantpage.moc"
