#include "assistant/AssistantPanel.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "AssistantFixture.h"
#include "style/Style.h"

using TestKit::HttpRequest;

// The side panel offscreen, over a real manager whose digests come from digests.json and whose
// connection list comes from the fake server.
class TestAssistantPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void widthsAndTheConnectionRequest();
    void connectionRowsAndTheirButtons();
    void countsLine_data();
    void countsLine();
    void cardsAccentsAndChips_data();
    void cardsAccentsAndChips();
    void errorDigestAndEmptyStates();
    void outsideTextIsPlainText();
    void loadingAndErrors();
    void noCardPastTheAddressRoom();
    void themeRestylesFixedWidgets();
    void refreshKeepsUnchangedCards();
    void aNewDigestWhileCardsAreComing();

private:
    static void writeDigests(AssistantFixture::Environment &env, const QJsonArray &digests);
    static QList<QLabel *> labelsNamed(QWidget *root, const char *name);
};

namespace {

QJsonObject item(const QString &id, const QString &priority, const QJsonObject &extra = {})
{
    QJsonObject object{{"messageId", id},   {"threadId", QString("t" + id)}, {"from", "Ann <ann@x.com>"},
                       {"subject", "Hello"}, {"summary", "A note."}, {"priority", priority}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

// One label's text of every card, in the digest view's order.
QStringList cardTexts(const AssistantPanel &panel, const char *label)
{
    QStringList texts;
    const QLayout *layout = panel.findChild<QWidget *>("assistantDigest")->layout();
    for (int i = 0; i < layout->count(); ++i)
        if (QWidget *card = layout->itemAt(i)->widget();
            card && card->objectName() == "assistantCard")
            texts << card->findChild<QLabel *>(QLatin1String(label))->text();
    return texts;
}

QList<HttpRequest> connectionReads(const AssistantFixture::Environment &env)
{
    QList<HttpRequest> found;
    for (const HttpRequest &request : env.server.requests())
        if (request.path == QLatin1String("/api/assistant/connections"))
            found.append(request);
    return found;
}

} // namespace

void TestAssistantPanel::writeDigests(AssistantFixture::Environment &env, const QJsonArray &digests)
{
    const QString dir = env.home.appDataDir() + QStringLiteral("/assistant");
    QDir().mkpath(dir);
    QFile file(dir + QStringLiteral("/digests.json"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(digests).toJson());
}

QList<QLabel *> TestAssistantPanel::labelsNamed(QWidget *root, const char *name)
{
    QList<QLabel *> found;
    for (QLabel *label : root->findChildren<QLabel *>(QString::fromLatin1(name)))
        // Rows and cards of an earlier rebuild are hidden at once and deleted later.
        if (!(label->isHidden() && label->testAttribute(Qt::WA_WState_ExplicitShowHide)))
            found.append(label);
    return found;
}

void TestAssistantPanel::widthsAndTheConnectionRequest()
{
    AssistantFixture::Environment env;
    QVERIFY(env.ok && env.signIn());
    AssistantManager manager(env.account.get());
    AssistantPanel panel(&manager);
    panel.show();
    QCOMPARE(panel.width(), 36);
    QVERIFY(panel.findChild<QWidget *>("assistantStrip")->isVisible());
    QVERIFY(!panel.findChild<QWidget *>("assistantExpanded")->isVisible());
    QCOMPARE(panel.findChild<QLabel *>("assistantStripIcon")->text(), QStringLiteral("\u2709"));

    // setExpanded never asks; toggle asks only while the list is empty.
    panel.setExpanded(true);
    QCOMPARE(panel.width(), 280);
    panel.setExpanded(false);
    QTest::qWait(100);
    QVERIFY(connectionReads(env).isEmpty());

    // A press on the strip expands.
    QTest::mouseClick(panel.findChild<QWidget *>("assistantStrip"), Qt::LeftButton);
    QVERIFY(panel.isExpanded());
    QCOMPARE(panel.width(), 280);
    QVERIFY(!panel.findChild<QWidget *>("assistantStrip")->isVisible());
    QCOMPARE(panel.findChild<QLabel *>("assistantTitle")->text(), QStringLiteral("Email Assistant"));
    QTRY_COMPARE(connectionReads(env).size(), 1);
    QCOMPARE(connectionReads(env).first().header("authorization"), QByteArray("Bearer sess-1"));

    panel.findChild<QPushButton *>("assistantCollapse")->click();
    QCOMPARE(panel.width(), 36);
    QVERIFY(!panel.isExpanded());

    // With accounts known, expanding asks nothing.
    auto connected = env.connectedManager({"a@x.com"});
    QVERIFY(connected);
    AssistantPanel second(connected.get());
    env.server.clearRequests();
    second.toggle();
    QTest::qWait(100);
    QVERIFY(connectionReads(env).isEmpty());
}

void TestAssistantPanel::connectionRowsAndTheirButtons()
{
    AssistantFixture::Environment env;
    QVERIFY(env.ok && env.signIn());
    auto manager = env.connectedManager({"a@x.com", "b@y.org"});
    QVERIFY(manager);
    AssistantPanel panel(manager.get());
    panel.setExpanded(true);
    panel.show();
    QSignalSpy connectSpy(&panel, &AssistantPanel::connectRequested);
    QSignalSpy disconnect(&panel, &AssistantPanel::disconnectRequested);
    QSignalSpy refresh(&panel, &AssistantPanel::refreshDigestRequested);

    // Empty until the first connectionsChanged.
    QCOMPARE(panel.findChildren<QWidget *>("assistantConnectionRow").size(), 0);
    panel.onConnectionsChanged();
    const QList<QWidget *> rows = panel.findChildren<QWidget *>("assistantConnectionRow");
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(1)->findChild<QLabel *>()->text(), QStringLiteral("b@y.org"));
    auto *button = rows.at(1)->findChild<QPushButton *>("assistantDisconnect");
    QCOMPARE(button->text(), QStringLiteral("\u00D7"));
    QCOMPARE(button->toolTip(), QStringLiteral("Disconnect"));
    button->click();
    QCOMPARE(disconnect.size(), 1);
    QCOMPARE(disconnect.first().first().toString(), QStringLiteral("b@y.org"));

    panel.findChild<QPushButton *>("assistantConnect")->click();
    panel.findChild<QPushButton *>("assistantRefresh")->click();
    QCOMPARE(connectSpy.size(), 1);
    QCOMPARE(refresh.size(), 1);
    QCOMPARE(panel.findChild<QPushButton *>("assistantConnect")->text(),
             QStringLiteral("Connect Gmail"));

    // A rebuild from within the click: the old rows go later, the new list is shown at once.
    env.server.route("GET", "/api/assistant/connections",
                     TestKit::HttpReply::json(R"({"connections":[]})"));
    QSignalSpy changed(manager.get(), &AssistantManager::connectionsChanged);
    manager->fetchConnections();
    QVERIFY(changed.wait(5000));
    QCOMPARE(labelsNamed(&panel, "assistantNoConnections").size(), 1);
    QCOMPARE(labelsNamed(&panel, "assistantNoConnections").first()->text(),
             QStringLiteral("No accounts connected"));
    QTRY_COMPARE(panel.findChildren<QWidget *>("assistantConnectionRow").size(), 0);
}

void TestAssistantPanel::countsLine_data()
{
    QTest::addColumn<int>("urgent");
    QTest::addColumn<int>("needReply");
    QTest::addColumn<QString>("line"); // empty: no counts line

    QTest::newRow("none") << 0 << 0 << "";
    QTest::newRow("urgent only") << 2 << 0 << "\U0001F534 2 urgent";
    QTest::newRow("reply only") << 0 << 1 << "\U0001F4AC 1 need reply";
    QTest::newRow("both") << 2 << 1 << "\U0001F534 2 urgent  \U0001F4AC 1 need reply";
}

void TestAssistantPanel::countsLine()
{
    QFETCH(int, urgent);
    QFETCH(int, needReply);
    QFETCH(QString, line);
    AssistantFixture::Environment env;
    QVERIFY(env.ok);
    writeDigests(env, {QJsonObject{{"providerEmail", "a@x.com"},
                                   {"summary", "Two things."},
                                   {"urgentCount", urgent},
                                   {"needsReplyCount", needReply},
                                   {"items", QJsonArray{}}}});
    AssistantManager manager(env.account.get());
    AssistantPanel panel(&manager);
    panel.onDigestReady();
    const QList<QLabel *> counts = labelsNamed(&panel, "assistantDigestCounts");
    QCOMPARE(counts.size(), line.isEmpty() ? 0 : 1);
    if (!line.isEmpty())
        QCOMPARE(counts.first()->text(), line);
    QCOMPARE(labelsNamed(&panel, "assistantDigestSummary").first()->text(),
             QStringLiteral("Two things."));
}

void TestAssistantPanel::cardsAccentsAndChips_data()
{
    QTest::addColumn<QString>("priority");
    QTest::addColumn<QString>("accent"); // empty: the palette's Disabled
    QTest::addColumn<QStringList>("chips");

    QTest::newRow("high, needs reply, category")
        << "high" << "#EF4444" << QStringList{"HIGH", "work", "REPLY"};
    QTest::newRow("medium") << "medium" << "#F59E0B" << QStringList{"MEDIUM", "work"};
    QTest::newRow("low") << "low" << "" << QStringList{"LOW", "work"};
    QTest::newRow("High is not high") << "High" << "" << QStringList{"HIGH", "work"};
    QTest::newRow("empty priority") << "" << "" << QStringList{"", "work"};
}

void TestAssistantPanel::cardsAccentsAndChips()
{
    QFETCH(QString, priority);
    QFETCH(QString, accent);
    QFETCH(QStringList, chips);
    if (accent.isEmpty())
        accent = Style::Color::Disabled;
    AssistantFixture::Environment env;
    QVERIFY(env.ok);
    const bool reply = chips.contains("REPLY");
    writeDigests(env, {QJsonObject{
                          {"providerEmail", "a@x.com"},
                          {"items", QJsonArray{item("m1", priority,
                                                    {{"category", "work"},
                                                     {"needsReply", reply},
                                                     {"actionItems", QJsonArray{"Sign it"}}})}}}});
    AssistantManager manager(env.account.get());
    AssistantPanel panel(&manager);
    panel.setExpanded(true);
    panel.resize(AssistantPanel::ExpandedWidth, 600);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    panel.onDigestReady();
    const QList<QWidget *> cards = panel.findChildren<QWidget *>("assistantCard");
    QCOMPARE(cards.size(), 1);
    QStringList shown;
    for (QLabel *chip : cards.first()->findChildren<QLabel *>("cardChip"))
        shown << chip->text();
    QCOMPARE(shown, chips);
    // As drawn: the card's left edge and the priority chip's text take the accent, the
    // category chip stays in the quiet text colour.
    QTRY_VERIFY(cards.first()->isVisible() && cards.first()->height() > 20);
    const QImage drawn = cards.first()->grab().toImage();
    QCOMPARE(drawn.pixelColor(1, drawn.height() / 2), QColor(accent));
    const QList<QLabel *> chipLabels = cards.first()->findChildren<QLabel *>("cardChip");
    QCOMPARE(chipLabels.at(0)->palette().color(QPalette::WindowText), QColor(accent));
    QCOMPARE(chipLabels.at(1)->palette().color(QPalette::WindowText),
             QColor(Style::Color::Tertiary));
    QCOMPARE(cards.first()->findChild<QLabel *>("cardFrom")->text(),
             QStringLiteral("Ann <ann@x.com>"));
    QCOMPARE(cards.first()->findChild<QLabel *>("cardSummary")->text(), QStringLiteral("A note."));
    // The action items are not shown.
    for (QLabel *label : cards.first()->findChildren<QLabel *>())
        QVERIFY(!label->text().contains("Sign it"));
}

void TestAssistantPanel::errorDigestAndEmptyStates()
{
    AssistantFixture::Environment env;
    QVERIFY(env.ok);
    AssistantManager empty(env.account.get());
    AssistantPanel emptyPanel(&empty);
    emptyPanel.onDigestReady();
    QCOMPARE(labelsNamed(&emptyPanel, "assistantNoDigest").first()->text(),
             QStringLiteral("No digest available"));

    writeDigests(env, {QJsonObject{{"providerEmail", "a@x.com"},
                                   {"error", "Token refused"},
                                   {"summary", "Old summary"},
                                   {"urgentCount", 3},
                                   {"items", QJsonArray{item("m1", "high")}}},
                       QJsonObject{{"providerEmail", "b@x.com"},
                                   {"items", QJsonArray{item("m2", "low")}}}});
    AssistantManager manager(env.account.get());
    AssistantPanel panel(&manager);
    panel.onDigestReady();
    QStringList headers;
    for (QLabel *label : labelsNamed(&panel, "assistantDigestHeader"))
        headers << label->text();
    QCOMPARE(headers, QStringList({"a@x.com", "b@x.com"}));
    QCOMPARE(labelsNamed(&panel, "assistantDigestError").first()->text(),
             QStringLiteral("Token refused"));
    QVERIFY(labelsNamed(&panel, "assistantDigestSummary").isEmpty());
    QVERIFY(labelsNamed(&panel, "assistantDigestCounts").isEmpty());
    const QList<QWidget *> cards = panel.findChildren<QWidget *>("assistantCard");
    QCOMPARE(cards.size(), 1);
    QCOMPARE(cards.first()->findChild<QLabel *>("cardChip")->text(), QStringLiteral("LOW"));
    QVERIFY(labelsNamed(&panel, "assistantNoDigest").isEmpty());
}

void TestAssistantPanel::outsideTextIsPlainText()
{
    AssistantFixture::Environment env;
    QVERIFY(env.ok);
    const QString markup = QStringLiteral("<img src=\"http://127.0.0.1:1/x.png\"><b>bold</b>");
    writeDigests(env, {QJsonObject{{"providerEmail", markup},
                                   {"summary", markup},
                                   {"items", QJsonArray{item("m1", "high",
                                                             {{"from", markup},
                                                              {"subject", markup},
                                                              {"summary", markup},
                                                              {"category", markup}})}}},
                       QJsonObject{{"providerEmail", "b@x.com"}, {"error", markup}}});
    AssistantManager manager(env.account.get());
    AssistantPanel panel(&manager);
    panel.onDigestReady();
    panel.onError(markup);
    int shown = 0;
    for (QLabel *label : panel.findChildren<QLabel *>()) {
        if (!label->text().contains("<b>"))
            continue;
        ++shown;
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->text(), markup);
    }
    // Header, summary, from, subject, item summary, category chip, error, status line.
    QCOMPARE(shown, 8);
}

void TestAssistantPanel::loadingAndErrors()
{
    AssistantFixture::Environment env;
    QVERIFY(env.ok);
    AssistantManager manager(env.account.get());
    AssistantPanel panel(&manager);
    panel.setExpanded(true);
    panel.show();
    auto *refresh = panel.findChild<QPushButton *>("assistantRefresh");
    auto *status = panel.findChild<QLabel *>("assistantStatus");
    QVERIFY(!status->isVisible());

    manager.setLoading(true);
    QCOMPARE(refresh->text(), QStringLiteral("Checking..."));
    QVERIFY(!refresh->isEnabled());
    QVERIFY(status->isVisible());
    QCOMPARE(status->text(), QStringLiteral("Analyzing your inbox..."));

    Q_EMIT manager.error(QStringLiteral("Gmail is unreachable"));
    QCOMPARE(status->text(), QStringLiteral("Gmail is unreachable"));
    manager.setLoading(false);
    QCOMPARE(refresh->text(), QStringLiteral("Check Email"));
    QVERIFY(refresh->isEnabled());
    QCOMPARE(status->text(), QStringLiteral("Gmail is unreachable"));
    QVERIFY(status->isVisible());
    Q_EMIT manager.digestReady();
    QVERIFY(!status->isVisible());
}

void TestAssistantPanel::noCardPastTheAddressRoom()
{
    AssistantFixture::Environment env;
    QVERIFY(env.ok);
    QJsonArray items;
    for (int i = 0; i < 1001; ++i)
        items.append(item(QStringLiteral("m%1").arg(i), "low"));
    writeDigests(env, {QJsonObject{{"providerEmail", "a@x.com"}, {"items", items}},
                       QJsonObject{{"providerEmail", "b@x.com"},
                                   {"items", QJsonArray{item("n0", "high")}}}});
    AssistantManager manager(env.account.get());
    AssistantPanel panel(&manager);
    panel.onDigestReady();
    // A screenful at once, the rest in later passes, in order.
    QCOMPARE(panel.findChildren<QWidget *>("assistantCard").size(), AssistantPanel::FirstCards);
    QTRY_COMPARE_WITH_TIMEOUT(panel.findChildren<QWidget *>("assistantCard").size(), 1001, 60000);
    const QStringList chips = cardTexts(panel, "cardChip");
    QCOMPARE(chips.size(), 1001);
    QCOMPARE(chips.last(), QStringLiteral("HIGH"));
    const QList<QWidget *> cards = panel.findChildren<QWidget *>("assistantCard");
    QCOMPARE(cards.size(), 1001);
    // The second digest's card is its own item, not the first digest's 1,001st.
    int high = 0;
    for (QWidget *card : cards)
        high += card->findChild<QLabel *>("cardChip")->text() == QLatin1String("HIGH") ? 1 : 0;
    QCOMPARE(high, 1);

    for (int address : {-1, 2000, 1001}) {
        std::unique_ptr<QWidget> none(panel.buildDigestItemCard(address));
        QVERIFY(!none->parent());
        QVERIFY(none->children().isEmpty());
    }
}

void TestAssistantPanel::themeRestylesFixedWidgets()
{
    AssistantFixture::Environment env;
    QVERIFY(env.ok);
    AssistantManager manager(env.account.get());
    Style::setDarkMode(true);
    AssistantPanel panel(&manager);
    const QString dark = Style::Color::Frame;
    QCOMPARE(panel.styleSheet(), "AssistantPanel { background: " + dark + "; }");
    Style::setDarkMode(false);
    panel.applyTheme();
    QVERIFY(dark != Style::Color::Frame);
    QCOMPARE(panel.styleSheet(), "AssistantPanel { background: " + Style::Color::Frame + "; }");
    QVERIFY(panel.findChild<QPushButton *>("assistantRefresh")
                ->styleSheet()
                .endsWith("QPushButton:disabled { background: " + Style::Color::Surface +
                          "; color: " + Style::Color::Disabled + "; }"));
    QCOMPARE(panel.findChild<QPushButton *>("assistantConnect")->styleSheet(),
             QStringLiteral("QPushButton { background: #2563EB; color: #ffffff; border: none; "
                            "border-radius: 6px; font-size: 12px; font-weight: bold; "
                            "}QPushButton:hover { background: #1D4ED8; }"));
}

void TestAssistantPanel::refreshKeepsUnchangedCards()
{
    AssistantFixture::Environment env;
    QVERIFY(env.ok);
    const auto digest = [](const QJsonArray &items) {
        return QJsonArray{QJsonObject{{"providerEmail", "a@x.com"}, {"items", items}}};
    };
    writeDigests(env, digest({item("m1", "high", {{"subject", "One"}}),
                              item("m2", "low", {{"subject", "Two"}})}));
    Style::setDarkMode(true);
    AssistantManager manager(env.account.get());
    AssistantPanel panel(&manager);
    panel.onDigestReady();
    QList<QWidget *> before = panel.findChildren<QWidget *>("assistantCard");
    QCOMPARE(before.size(), 2);
    QPointer<QWidget> gone = before.at(0);
    QPointer<QWidget> kept = before.at(1);

    // Two moves to the top unchanged, one is gone, three is new: only three is built.
    writeDigests(env, digest({item("m2", "low", {{"subject", "Two"}}),
                              item("m3", "medium", {{"subject", "Three"}})}));
    manager.loadDigests();
    panel.onDigestReady();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(gone.isNull());
    const QList<QWidget *> after = panel.findChildren<QWidget *>("assistantCard");
    QCOMPARE(after.size(), 2);
    QCOMPARE(cardTexts(panel, "cardSubject"), QStringList({"Two", "Three"}));
    QVERIFY(after.contains(kept.data()));

    // A kept card follows the theme at once.
    QLabel *from = kept->findChild<QLabel *>("cardFrom");
    from->ensurePolished();
    const QColor darkText = from->palette().color(QPalette::WindowText);
    QCOMPARE(darkText, QColor(Style::Color::Primary));
    Style::setDarkMode(false);
    panel.applyTheme();
    from->ensurePolished();
    QCOMPARE(from->palette().color(QPalette::WindowText), QColor(Style::Color::Primary));
    QVERIFY(QColor(Style::Color::Primary) != darkText);
}

void TestAssistantPanel::aNewDigestWhileCardsAreComing()
{
    AssistantFixture::Environment env;
    QVERIFY(env.ok);
    const auto digest = [](const QString &prefix, int count) {
        QJsonArray items;
        for (int i = 0; i < count; ++i)
            items.append(
                item(prefix + QString::number(i), "low",
                     QJsonObject{{"subject", QString(prefix + QStringLiteral(" %1").arg(i))}}));
        return QJsonArray{QJsonObject{{"providerEmail", "a@x.com"}, {"items", items}}};
    };
    writeDigests(env, digest("first", 30));
    AssistantManager manager(env.account.get());
    AssistantPanel panel(&manager);
    panel.onDigestReady();
    QCOMPARE(panel.findChildren<QWidget *>("assistantCard").size(), AssistantPanel::FirstCards);

    // The next digest comes before the rest of the first one's cards.
    writeDigests(env, digest("second", 15));
    manager.loadDigests();
    panel.onDigestReady();
    QTRY_COMPARE(cardTexts(panel, "cardSubject").size(), 15);
    QTest::qWait(3 * AssistantPanel::MoreCardsDelayMs);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList expected;
    for (int i = 0; i < 15; ++i)
        expected << QStringLiteral("second %1").arg(i);
    QCOMPARE(cardTexts(panel, "cardSubject"), expected);
    QCOMPARE(panel.findChildren<QWidget *>("assistantCard").size(), 15);
}

QTEST_MAIN(TestAssistantPanel)
#include "tst_assistantpanel.moc"
