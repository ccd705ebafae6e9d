// The mini-game page: shown over the whole window, so it carries its own way back.
#include "window/parts/GamePart.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "browser/BrowserWidget.h"
#include "timetracking/ActivityMonitor.h"
#include "timetracking/TimeTrackingManager.h"
#include "window/CragmontServer.h"
#include "window/WindowContext.h"

GamePart::GamePart(WindowContext &window, QWidget *pageParent, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_pageBefore(WindowContext::MainPage)
{
    m_server = new CragmontServer(QStringLiteral(":/game"), this);

    m_page = new QWidget(pageParent);
    m_page->setObjectName(QStringLiteral("gamePage"));
    auto *layout = new QVBoxLayout(m_page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The logo that opens the game lives on the main page, hidden while the game fills the
    // window: without this button and Escape only quitting would lead back.
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(10, 4, 10, 4);
    auto *back = new QPushButton(QStringLiteral("←"), m_page);
    // Styled as the navigation bar's buttons by the application style sheet.
    back->setObjectName(QStringLiteral("navBtn"));
    back->setFixedSize(28, 28);
    back->setCursor(Qt::PointingHandCursor);
    back->setToolTip(tr("Back (Esc)"));
    back->setFocusPolicy(Qt::NoFocus);
    connect(back, &QPushButton::clicked, this, &GamePart::leave);
    bar->addWidget(back);
    bar->addStretch(1);
    layout->addLayout(bar);

    // A window shortcut of the page is live exactly while the page is shown, wherever the focus
    // is (the game's view takes it); the page itself does not use Escape.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), m_page);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &GamePart::leave);
}

void GamePart::toggle()
{
    QStackedWidget *pages = m_window.chrome().pages;
    if (pages->currentIndex() == WindowContext::GamePage) {
        leave();
        return;
    }
    if (!m_view) {
        if (!m_server->start())
            return;
        m_view = new BrowserWidget(QStringLiteral("cragmont"), m_page);
        m_view->setObjectName(QStringLiteral("gameView"));
        m_page->layout()->addWidget(m_view);
        m_view->loadUrl(m_server->entryUrl().toString());
        // The registry does not hold the game's view, so its probe answers come here directly.
        connect(m_view, &BrowserWidget::activityProbeResult, m_window.activityMonitor(),
                &ActivityMonitor::onProbeResult);
    }
    m_pageBefore = pages->currentIndex();
    pages->setCurrentIndex(WindowContext::GamePage);
    m_window.timeTracking()->onItemFocused(UsageType::Game, m_window.currentProfileId(),
                                           QStringLiteral("cragmont"), QStringLiteral("Cragmont"),
                                           QString());
    m_view->setFocus();
}

void GamePart::leave()
{
    QStackedWidget *pages = m_window.chrome().pages;
    if (pages->currentIndex() != WindowContext::GamePage)
        return;
    m_window.timeTracking()->onItemUnfocused();
    pages->setCurrentIndex(m_pageBefore);
    m_window.refocusCurrentItem();
    // The keys go back to the page on screen rather than to the hidden game.
    if (m_pageBefore == WindowContext::MainPage) {
        if (BrowserWidget *view = m_window.currentBrowser())
            view->setFocus();
    }
}

void GamePart::shutDown()
{
    delete m_view.data();
}
