#include "PopupWindow.h"

#include <QVBoxLayout>
#include <QWebEngineNewWindowRequest>

#include "browser/EngineView.h"
#include "browser/NewWindowPolicy.h"

PopupWindow::PopupWindow(const QString &storageId, QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    resize(520, 680);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new EngineView(storageId, this);
    layout->addWidget(m_view);

    EnginePage *p = m_view->enginePage();
    connect(p, &QWebEnginePage::windowCloseRequested, this, &QWidget::close);
    connect(p, &QWebEnginePage::titleChanged, this, &QWidget::setWindowTitle);
    connect(p, &QWebEnginePage::geometryChangeRequested, this, [this](const QRect &geometry) {
        if (geometry.width() > 0 && geometry.height() > 0)
            resize(geometry.size());
    });
    connect(
        p, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest &request) {
            if (!page() ||
                !NewWindowPolicy::allow(request, page()->url(),
                                        QStringLiteral("popup of ") + m_view->storageId()))
                return;
            if (request.destination() == QWebEngineNewWindowRequest::InNewDialog) {
                auto *popup = new PopupWindow(m_view->storageId(), parentWidget());
                connect(popup, &PopupWindow::popupRequested, this, &PopupWindow::popupRequested);
                connect(popup, &PopupWindow::popupOpened, this, &PopupWindow::popupOpened);
                request.openIn(popup->page());
                popup->show();
                emit popupOpened(popup);
                return;
            }
            emit popupRequested(request.requestedUrl().toString());
        });
}

PopupWindow::~PopupWindow() = default;

EnginePage *PopupWindow::page() const
{
    return m_view ? m_view->enginePage() : nullptr;
}
