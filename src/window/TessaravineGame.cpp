// The mini-game page: shown over the whole window, so it carries its own way back.
#include "window/Tessaravine.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "browser/BrowserWidget.h"
#include "timetracking/ActivityMonitor.h"
#include "timetracking/TimeTrackingManager.h"
#include "window/CragmontServer.h"

QWidget *Tessaravine::buildGamePage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("gamePage"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The logo that opens the game lives on the main page, hidden while the game fills the
    // window: without this button and Escape only quitting would lead back.
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(10, 4, 10, 4);
    auto *back = new QPushButton(QStringLiteral("←"), page);
    // Styled as the navigation bar's buttons by the application style sheet.
    back->setObjectName(QStringLiteral("navBtn"));
    back->setFixedSize(28, 28);
    back->setCursor(Qt::PointingHandCursor);
    back->setToolTip(tr("Back (Esc)"));
    back->setFocusPolicy(Qt::NoFocus);
    connect(back, &QPushButton::clicked, this, &Tessaravine::leaveGamePage);
    bar->addWidget(back);
    bar->addStretch(1);
    layout->addLayout(bar);

    // A window shortcut of the page is live exactly while the page is shown, wherever the focus
    // is (the game's view takes it); the page itself does not use Escape.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), page);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &Tessaravine::leaveGamePage);
    // The view is made when the game is first shown: most runs never open it.
    return page;
}

void Tessaravine::toggleGamePage()
{
    if (m_pages->currentIndex() == GamePage) {
        leaveGamePage();
        return;
    }
    if (!m_gameView) {
        if (!m_cragmontServer->start())
            return;
        m_gameView = new BrowserWidget(QStringLiteral("cragmont"), m_gamePage);
        m_gameView->setObjectName(QStringLiteral("gameView"));
        m_gamePage->layout()->addWidget(m_gameView);
        m_gameView->loadUrl(m_cragmontServer->entryUrl().toString());
        // The registry does not hold the game's view, so its probe answers come here directly.
        connect(m_gameView, &BrowserWidget::activityProbeResult, m_activityMonitor,
                &ActivityMonitor::onProbeResult);
    }
    m_pageBeforeGame = m_pages->currentIndex();
    m_pages->setCurrentIndex(GamePage);
    m_timeTracking->onItemFocused(UsageType::Game, m_currentProfileId, QStringLiteral("cragmont"),
                                  QStringLiteral("Cragmont"), QString());
    m_gameView->setFocus();
}

void Tessaravine::leaveGamePage()
{
    if (m_pages->currentIndex() != GamePage)
        return;
    m_timeTracking->onItemUnfocused();
    m_pages->setCurrentIndex(m_pageBeforeGame);
    refocusCurrentItem();
    // The keys go back to the page on screen rather than to the hidden game.
    if (m_pageBeforeGame == MainPage) {
        if (BrowserWidget *view = currentBrowser())
            view->setFocus();
    }
}
