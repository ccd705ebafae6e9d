#include "bookmarks/FloatingTabWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "browser/BrowserWidget.h"
#include "browser/EngineView.h"
#include "style/Style.h"

namespace {

// The page claims the focus when it is shown; a moment later the view takes it for typing.
constexpr int FocusDelayMs = 100;

} // namespace

FloatingTabWindow::FloatingTabWindow(const QString &profileId, const QString &tabId,
                                     const QString &title, BrowserWidget *browser, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_profileId(profileId)
    , m_tabId(tabId)
    , m_browser(browser)
{
    updateTitle(title);
    setMinimumSize(600, 400);
    resize(800, 600);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (browser) {
        browser->setParent(this);
        layout->addWidget(browser);
        browser->show();
        browser->installEventFilter(this);
    }
    QTimer::singleShot(FocusDelayMs, this, [this] {
        if (m_browser && m_browser->webView())
            m_browser->webView()->setFocus(Qt::OtherFocusReason);
    });
}

void FloatingTabWindow::updateTitle(const QString &title)
{
    setWindowTitle(QStringLiteral("%1 — %2").arg(QApplication::applicationDisplayName(), title));
}

void FloatingTabWindow::applyTheme()
{
    setStyleSheet(QStringLiteral("background-color: %1;").arg(Style::Color::Background));
}

bool FloatingTabWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_browser &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        if (m_browser->pos() != QPoint(0, 0) || m_browser->size() != size())
            m_browser->setGeometry(0, 0, width(), height());
    }
    return QWidget::eventFilter(watched, event);
}

void FloatingTabWindow::closeEvent(QCloseEvent *event)
{
    Q_EMIT closed(m_profileId, m_tabId);
    event->accept();
}
