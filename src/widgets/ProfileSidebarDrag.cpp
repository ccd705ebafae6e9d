#include "widgets/ProfileSidebar.h"

#include <QCursor>
#include <QDebug>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QListWidget>
#include <QTimer>

#include "core/ProfileManager.h"

namespace {
// |dx| + |dy| from the press at which the long press gives up instead of dragging.
constexpr int DriftLimit = 9;
} // namespace

void ProfileSidebar::startProfileDrag()
{
    if (m_pressedProfileId.isEmpty() || m_dragIndex < 0)
        return;
    // With a single row there is nothing to reorder; the pending press still selects.
    if (m_profileList->count() < 2)
        return;
    // The platform's cursor also knows about movement that sent us no events; when it has not
    // moved since the press (or cannot tell, as with synthetic input), the events are the truth.
    const QPoint cursor = QCursor::pos();
    const QPoint pointer = cursor != m_pressCursorPos ? cursor : m_lastPointerGlobalPos;
    if ((pointer - m_pressGlobalPos).manhattanLength() >= DriftLimit) {
        m_pressedProfileId.clear();
        m_dragIndex = -1;
        return;
    }

    QWidget *viewport = m_profileList->viewport();
    m_dragging = true;
    m_dragRowOffset = 0;
    while (m_dragRowOffset < m_profileList->count() &&
           m_profileList->item(m_dragRowOffset)->data(Qt::UserRole).toString() == TwProfileId)
        ++m_dragRowOffset;
    const int listRow = m_dragIndex;
    m_dragIndex -= m_dragRowOffset;
    m_dropIndex = m_dragIndex;

    m_dragRowRects.clear();
    for (int row = m_dragRowOffset; row < m_profileList->count(); ++row) {
        QWidget *w = m_profileList->itemWidget(m_profileList->item(row));
        if (w)
            m_dragRowRects.append(QRect(w->mapTo(viewport, QPoint(0, 0)), w->size()));
    }

    QListWidgetItem *item = m_profileList->item(listRow);
    QWidget *rowWidget = item ? m_profileList->itemWidget(item) : nullptr;
    if (!rowWidget || m_dragIndex < 0) {
        cancelDrag();
        return;
    }
    const QPoint rowTopLeft = rowWidget->mapTo(viewport, QPoint(0, 0));
    m_dragGrabOffsetY = viewport->mapFromGlobal(m_pressGlobalPos).y() - rowTopLeft.y();

    const QPixmap snapshot = rowWidget->grab();
    m_dragGhost = new QLabel(viewport);
    m_dragGhost->setObjectName(QStringLiteral("dragGhost"));
    m_dragGhost->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_dragGhost->setPixmap(snapshot);
    m_dragGhost->setFixedSize(snapshot.size() / snapshot.devicePixelRatio());
    m_dragGhost->move(rowTopLeft);
    auto *ghostOpacity = new QGraphicsOpacityEffect(m_dragGhost);
    ghostOpacity->setOpacity(0.7);
    m_dragGhost->setGraphicsEffect(ghostOpacity);
    m_dragGhost->raise();
    m_dragGhost->show();

    auto *dim = new QGraphicsOpacityEffect(rowWidget);
    dim->setOpacity(0.3);
    rowWidget->setGraphicsEffect(dim);

    m_dropIndicator = new QWidget(viewport);
    m_dropIndicator->setObjectName(QStringLiteral("dropIndicator"));
    m_dropIndicator->setAttribute(Qt::WA_StyledBackground);
    m_dropIndicator->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_dropIndicator->setFixedHeight(2);
    m_dropIndicator->setFixedWidth(viewport->width() - 16);
    m_dropIndicator->setStyleSheet(
        QStringLiteral("background: %1;").arg(QStringLiteral("#3B82F6")));
    m_dropIndicator->hide();

    // Every further move and the release reach the filter through the viewport, wherever the
    // pointer goes.
    viewport->grabMouse(Qt::ClosedHandCursor);
}

int ProfileSidebar::computeDropIndex(int y) const
{
    for (int i = 0; i < m_dragRowRects.size(); ++i) {
        const QRect &r = m_dragRowRects.at(i);
        if (y < r.top() + r.height() / 2)
            return i;
    }
    return int(m_dragRowRects.size());
}

void ProfileSidebar::updateDragPosition(const QPoint &globalPos)
{
    if (!m_dragGhost || !m_dropIndicator)
        return;
    QWidget *viewport = m_profileList->viewport();
    const QPoint p = viewport->mapFromGlobal(globalPos);
    const int maxY = qMax(0, viewport->height() - m_dragGhost->height());
    m_dragGhost->move(m_dragGhost->x(), qBound(0, p.y() - m_dragGrabOffsetY, maxY));

    m_dropIndex = computeDropIndex(p.y());
    if (m_dropIndex == m_dragIndex || m_dropIndex == m_dragIndex + 1) {
        m_dropIndicator->hide();
        return;
    }
    int y = 0;
    if (m_dropIndex < m_dragRowRects.size()) {
        y = m_dragRowRects.at(m_dropIndex).top() - 1;
    } else if (!m_dragRowRects.isEmpty()) {
        const QRect &last = m_dragRowRects.last();
        y = last.top() + last.height() - 1;
    }
    m_dropIndicator->move(8, y);
    m_dropIndicator->raise();
    m_dropIndicator->show();
}

void ProfileSidebar::finishDrag()
{
    if (!m_dragging)
        return;
    const int from = m_dragIndex;
    const int to = m_dropIndex;
    cancelDrag();
    if (from < 0 || to == from || to == from + 1 || !m_profileManager)
        return;

    const QList<Profile> profiles = m_profileManager->getProfiles();
    if (from + m_pageStart >= profiles.size())
        return;
    QList<QString> ids;
    ids.reserve(profiles.size());
    for (const Profile &profile : profiles)
        ids.append(profile.id);
    const QString moved = ids.takeAt(from + m_pageStart);
    const int insertAt = qBound(0, to + m_pageStart - (from < to ? 1 : 0), int(ids.size()));
    ids.insert(insertAt, moved);
    if (!m_profileManager->reorderProfiles(ids))
        qWarning().noquote() << "[ProfileSidebar] the profile store refused the new order";

    rerenderKeepingSelection();
}

void ProfileSidebar::cancelDrag()
{
    m_longPressTimer->stop();
    if (m_dragging) {
        m_profileList->viewport()->releaseMouse();
        m_dragging = false;
    }
    if (m_dragGhost) {
        m_dragGhost->hide();
        m_dragGhost->deleteLater();
    }
    m_dragGhost = nullptr;
    if (m_dropIndicator) {
        m_dropIndicator->hide();
        m_dropIndicator->deleteLater();
    }
    m_dropIndicator = nullptr;
    const int row = m_dragIndex + m_dragRowOffset;
    if (m_dragIndex >= 0 && row < m_profileList->count()) {
        if (QWidget *w = m_profileList->itemWidget(m_profileList->item(row)))
            w->setGraphicsEffect(nullptr);
    }
    m_dragIndex = -1;
    m_dropIndex = -1;
    m_pressedProfileId.clear();
    m_dragRowRects.clear();
}
