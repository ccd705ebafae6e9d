// Every page the program writes, as the window shows it in the real engine in both themes
// (opened in the theme, and switched to it while open): each visible text stands out 4.5:1 from
// the background it is drawn on, and the page fits a 1280×720 window without scrolling sideways.
// Signed in, with a connected account and a stored digest, so that the assistant page shows its
// digest, buttons and badges. One row per page: the next page is one more entry in pages().
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>

#include <functional>
#include <memory>

#include "AssistantWindowKit.h"
#include "TestKit.h"
#include "WindowTestKit.h"
#include "assistant/AssistantManager.h"
#include "assistant/AssistantRecords.h"
#include "browser/BrowserManager.h"
#include "browser/BrowserWidget.h"
#include "core/ProfileManager.h"
#include "core/TabManager.h"
#include "core/UserPreferencesManager.h"
#include "projects/Project.h"
#include "style/Style.h"
#include "timetracking/TimeTrackingManager.h"
#include "timetracking/TimeTrackingPanel.h"
#include "window/Tessaravine.h"

using WindowTest::evaluate;

namespace {

using Opener = std::function<BrowserWidget *()>;

// A row: the page's opener, and what a person does on it before it is read (a script that
// answers true once done; null for nothing), run after the theme is in force.
struct PageRow
{
    const char *name;
    Opener open;
    const char *show = nullptr;
};

// Run in the page: every visible element with text of its own (or a filled field), its colour
// composited over the layers of background behind it, held to 4.5:1 (3:1 for texts made only
// of signs, which are icons). Gradients count by their worst stop; disabled controls and
// elements not shown are left out. Answers {checked, failures: [...], scrollWidth, width}.
const char *ReadabilityScript = R"JS((function () {
  function rgba(c) {
    var v = (c.match(/[\d.]+/g) || []).map(Number);
    if (v.length < 3) return null;
    return [v[0], v[1], v[2], v.length > 3 ? v[3] : 1];
  }
  function over(top, bottom) {
    var a = top[3];
    return [top[0] * a + bottom[0] * (1 - a), top[1] * a + bottom[1] * (1 - a),
            top[2] * a + bottom[2] * (1 - a), 1];
  }
  function lum(v) {
    var a = v.slice(0, 3).map(function (x) { x /= 255;
      return x <= 0.03928 ? x / 12.92 : Math.pow((x + 0.055) / 1.055, 2.4); });
    return 0.2126 * a[0] + 0.7152 * a[1] + 0.0722 * a[2];
  }
  function ratio(a, b) {
    var x = lum(a), y = lum(b);
    return (Math.max(x, y) + 0.05) / (Math.min(x, y) + 0.05);
  }
  function hex(v) {
    return '#' + v.slice(0, 3).map(function (x) {
      return ('0' + Math.round(x).toString(16)).slice(-2); }).join('');
  }
  // The backgrounds a text may stand on: the layers from the element up to the first opaque
  // one, composited over the canvas; a gradient layer gives one candidate per stop.
  function backgrounds(el) {
    var layers = [];
    for (var at = el; at; at = at.parentElement) {
      var s = getComputedStyle(at);
      var stops = (s.backgroundImage.match(/rgba?\([^)]*\)/g) || []).map(rgba);
      var colour = rgba(s.backgroundColor);
      if (stops.length) {
        layers.push(stops);
        if (stops.every(function (c) { return c[3] >= 1; })) break;
      } else if (colour && colour[3] > 0) {
        layers.push([colour]);
        if (colour[3] >= 1) break;
      }
    }
    var results = [[255, 255, 255, 1]];
    for (var i = layers.length - 1; i >= 0; --i) {
      var next = [];
      results.forEach(function (under) {
        layers[i].forEach(function (c) { next.push(over(c, under)); });
      });
      results = next;
    }
    return results;
  }
  function shown(el) {
    if (!el.getClientRects().length) return false;
    var r = el.getBoundingClientRect();
    if (r.width < 1 || r.height < 1) return false;
    if (getComputedStyle(el).visibility !== 'visible') return false;
    for (var at = el; at; at = at.parentElement) {
      if (Number(getComputedStyle(at).opacity) === 0) return false;
    }
    return true;
  }
  function ownText(el) {
    if (/^(INPUT|TEXTAREA|SELECT)$/.test(el.tagName)) {
      if (el.type === 'hidden' || el.type === 'color' || el.type === 'checkbox' ||
          el.type === 'radio' || el.type === 'range') return '';
      return el.tagName === 'SELECT' ? (el.selectedOptions[0] || {}).text || '' : el.value;
    }
    if (/^(SCRIPT|STYLE|OPTION|NOSCRIPT|TEMPLATE)$/.test(el.tagName)) return '';
    var text = '';
    el.childNodes.forEach(function (n) { if (n.nodeType === 3) text += n.textContent; });
    return text.trim();
  }
  var failures = [], checked = 0;
  document.querySelectorAll('body *').forEach(function (el) {
    var text = ownText(el);
    if (!text || !shown(el)) return;
    if (el.closest(':disabled, [aria-disabled="true"]')) return;
    var colour = rgba(getComputedStyle(el).color);
    if (!colour) return;
    var words = /[\p{L}\p{N}]/u.test(text);
    var needed = words ? 4.5 : 3;
    ++checked;
    backgrounds(el).some(function (back) {
      var fore = over(colour, back), r = ratio(fore, back);
      if (r + 1e-6 >= needed) return false;
      failures.push({text: text.slice(0, 60), tag: el.tagName.toLowerCase(),
                     cls: String(el.className || ''), colour: hex(fore), background: hex(back),
                     ratio: Math.round(r * 100) / 100, needed: needed});
      return true;
    });
  });
  var root = document.scrollingElement || document.documentElement;
  return JSON.stringify({checked: checked, failures: failures, scrollWidth: root.scrollWidth,
                         width: root.clientWidth});
})())JS";

} // namespace

class TestPageTheme : public AssistantWindowTest::WindowCase
{
    Q_OBJECT

private:
    QString m_work;

    void setDark(bool dark)
    {
        m_window->preferences()->setDarkModeEnabled(dark);
        QCOMPARE(Style::s_darkMode, dark);
        QCoreApplication::processEvents();
    }

    // Waits until `view` has finished loading a document whose address contains `file`.
    static BrowserWidget *loaded(BrowserWidget *view, const QString &file)
    {
        const auto done = [&] {
            if (view->page()->isLoading() || !view->page()->url().toString().contains(file))
                return false;
            return evaluate(view->page(), "document.readyState", 1000).toString() ==
                   QLatin1String("complete");
        };
        const bool ready = view && QTest::qWaitFor(done, 20000);
        if (!ready)
            qWarning("%s did not load", qPrintable(file));
        // The page's own scripts fill it in after the load.
        QTest::qWait(500);
        return ready ? view : nullptr;
    }

    // `view` after `script` (which answers true once it has done its part) has run in its page;
    // null when it did not.
    static BrowserWidget *after(BrowserWidget *view, const char *script)
    {
        if (!view || !evaluate(view->page(), QString::fromUtf8(script)).toBool()) {
            qWarning("could not run: %s", script);
            return nullptr;
        }
        QTest::qWait(300);
        return view;
    }

    BrowserWidget *historyPage()
    {
        m_window->selectProfile(m_work);
        auto *history = m_window->timeTrackingPanel()->findChild<QPushButton *>(
            QStringLiteral("viewHistoryButton"));
        if (!history)
            return nullptr;
        history->click();
        for (const Tab &tab : m_window->tabManager()->getTabsForProfile(m_work)) {
            if (tab.url.contains(QLatin1String("time-history")))
                return loaded(WindowTest::tabView(*m_window, m_work, tab.id),
                              QStringLiteral("time-history"));
        }
        return nullptr;
    }

    QList<PageRow> pages()
    {
        return {
            {"profile home page",
             [this] {
                 // A profile without apps opens on its home page.
                 m_window->selectProfile(m_work);
                 return loaded(
                     m_window->browserManager()->getBrowser(BrowserManager::profileHomeKey(m_work)),
                     QStringLiteral("profile-page"));
             }},
            {"e-mail assistant page",
             [this] {
                 return loaded(AssistantWindowTest::showPage(*m_window, 1),
                               QStringLiteral("email-assistant"));
             }},
            {"e-mail assistant page, tasks",
             [this] {
                 return loaded(AssistantWindowTest::showPage(*m_window, 1),
                               QStringLiteral("email-assistant"));
             },
             "(function () { var b = document.getElementById('btnTasks');"
             " if (!b) return false; b.click(); return true; })()"},
            {"time history page",
             [this] {
                 return historyPage();
             }},
            {"time history page, a project", [this] { return historyPage(); },
             "(function () { var t = document.querySelector("
             "'[onclick^=\"showSection(\\'proj_\"]');"
             " if (!t) return false; t.click(); return true; })()"},
            {"time history page, app usage", [this] { return historyPage(); },
             "(function () { var t = document.querySelector("
             "'[onclick=\"showSection(\\'usage\\')\"]');"
             " if (!t) return false; t.click(); return true; })()"},
        };
    }

    PageRow row(const QString &name)
    {
        for (const PageRow &page : pages()) {
            if (name == QLatin1String(page.name))
                return page;
        }
        return {nullptr, {}, nullptr};
    }

private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_secretBus.start(&error), qPrintable(error));
        startCase();
        m_server->route(
            "GET", "/api/assistant/connections",
            TestKit::HttpReply::json(R"({"connections":[{"provider":"google",)"
                                     R"("providerEmail":"a@x.com","hasDrive":false}]})"));
        QList<DigestItem> items;
        for (const char *priority : {"high", "medium", "low"}) {
            DigestItem item;
            item.messageId = QStringLiteral("m-") + QLatin1String(priority);
            item.providerEmail = QStringLiteral("a@x.com");
            item.senderEmail = QStringLiteral("sender@example.com");
            item.from = QStringLiteral("A Sender <sender@example.com>");
            item.subject = QStringLiteral("Quarterly figures for the review, %1").arg(priority);
            item.priority = QLatin1String(priority);
            item.date = QDateTime::currentDateTime().toString(Qt::RFC2822Date);
            item.isUnread = true;
            item.needsReply = item.priority == QLatin1String("high");
            items << item;
        }
        QVERIFY(AssistantWindowTest::writeDigest(items));
        {
            ProfileManager profiles;
            m_work = profiles.createProfile("Work", QColor("#3366cc"));
            profiles.setEmail(m_work, "a@x.com");
            profiles.createProfile("Research and development department", QColor("#cc6633"));
        }
        m_window = std::make_unique<Tessaravine>();
        m_window->resize(1280, 720);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QVERIFY(openSignedIn("tok-pagetheme"));

        // History to show: a long project name with notes, and one running.
        TimeTrackingManager *time = m_window->timeTracking();
        const QString research =
            time->createProject(QStringLiteral("Quarterly customer research"), QString(),
                                ProjectScope::Global, QString(), QString(), 0);
        time->addManualEntry(research, 5400, QStringLiteral("Interviews with three customers"));
        const QString admin = time->createProject(QStringLiteral("Admin"), QString(),
                                                  ProjectScope::Global, QString(), QString(), 0);
        time->addManualEntry(admin, 1200, QString());
        time->startProject(admin);
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        time->addSystemAppUsage(QStringLiteral("org.example.editor"), QStringLiteral("Text Editor"),
                                ActivityKind::FocusedInput, now - 3600, now - 600);
    }

    void cleanupTestCase()
    {
        endCase();
        m_secretBus.stop();
        Style::setDarkMode(true);
    }

    void cleanup()
    {
        if (m_window->currentPage() != Tessaravine::MainPage)
            m_window->showMainApp();
    }

    void pagesAreReadable_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("switched");
        for (const PageRow &row : pages()) {
            const char *page = row.name;
            for (const bool dark : {true, false}) {
                const char *theme = dark ? "dark" : "light";
                QTest::addRow("%s, %s", page, theme) << QString::fromLatin1(page) << dark << false;
                QTest::addRow("%s, switched to %s", page, theme)
                    << QString::fromLatin1(page) << dark << true;
            }
        }
    }

    void pagesAreReadable()
    {
        QFETCH(QString, page);
        QFETCH(bool, dark);
        QFETCH(bool, switched);
        const PageRow shown = row(page);
        QVERIFY(shown.open);
        setDark(switched ? !dark : dark);
        BrowserWidget *view = shown.open();
        QVERIFY(view);
        if (switched) {
            const QString file = view->page()->url().fileName();
            setDark(dark);
            // The theme script runs in the page; a page loaded again reads the file.
            QTest::qWait(500);
            QVERIFY(loaded(view, file));
        }
        if (shown.show)
            QVERIFY(after(view, shown.show));
        QVERIFY(view->isVisible());
        QVERIFY2(view->width() <= 1280 && view->window()->width() <= 1280,
                 qPrintable(QStringLiteral("%1 wide").arg(view->window()->width())));

        const QJsonObject result =
            QJsonDocument::fromJson(
                evaluate(view->page(), QString::fromUtf8(ReadabilityScript), 10000)
                    .toString()
                    .toUtf8())
                .object();
        QVERIFY2(!result.isEmpty(), "the check did not run in the page");
        QVERIFY2(result.value("checked").toInt() > 0, "no text was found");
        qInfo("%d texts checked", result.value("checked").toInt());
        QStringList failures;
        for (const QJsonValue &value : result.value("failures").toArray()) {
            const QJsonObject f = value.toObject();
            failures << QStringLiteral("\"%1\" (%2.%3): %4 on %5 is %6:1, needs %7:1")
                            .arg(f.value("text").toString(), f.value("tag").toString(),
                                 f.value("cls").toString(), f.value("colour").toString(),
                                 f.value("background").toString())
                            .arg(f.value("ratio").toDouble())
                            .arg(f.value("needed").toDouble());
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1String("\n  "))));
        QVERIFY2(result.value("scrollWidth").toInt() <= result.value("width").toInt(),
                 qPrintable(QStringLiteral("scrolls sideways: %1 wide in %2")
                                .arg(result.value("scrollWidth").toInt())
                                .arg(result.value("width").toInt())));
    }
};

TSV_WINDOW_TEST_MAIN(TestPageTheme)

#include "tst_pagetheme.moc"
