#include "bridge/widgets/FloatingSessionWindow.h"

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

FloatingSessionWindow::FloatingSessionWindow(const QString &channelId, const QString &name,
                                             BrowserWidget *view, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_channelId(channelId)
    , m_view(view)
{
    setWindowTitle(QStringLiteral("Tidewrangler — %1").arg(name));
    setMinimumSize(600, 400);
    resize(800, 600);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (view) {
        view->setParent(this);
        layout->addWidget(view);
        view->show();
        view->installEventFilter(this);
    }
    QTimer::singleShot(FocusDelayMs, this, [this] {
        if (m_view && m_view->webView())
            m_view->webView()->setFocus(Qt::OtherFocusReason);
    });
}

void FloatingSessionWindow::applyTheme()
{
    setStyleSheet(QStringLiteral("background-color: %1;").arg(Style::Color::Background));
}

bool FloatingSessionWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        if (m_view->pos() != QPoint(0, 0) || m_view->size() != size())
            m_view->setGeometry(0, 0, width(), height());
    }
    return QWidget::eventFilter(watched, event);
}

void FloatingSessionWindow::closeEvent(QCloseEvent *event)
{
    Q_EMIT closed(m_channelId);
    event->accept();
}
