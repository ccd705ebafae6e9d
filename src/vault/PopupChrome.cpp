#include "PopupChrome.h"

#include <QColor>
#include <QPainter>
#include <QRect>
#include <QSize>

#include "platform/WindowCompositing.h"
#include "style/Style.h"

void PopupChrome::paintFramelessSurface(QPainter &painter, const QSize &size, int shadow)
{
    paintFramelessSurface(painter, size, shadow, WindowCompositing::translucencyShown());
}

void PopupChrome::paintFramelessSurface(QPainter &painter, const QSize &size, int shadow,
                                        bool translucent)
{
    if (!translucent) {
        const QRect all(QPoint(0, 0), size);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(all, QColor(Style::Color::Surface));
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setPen(QPen(QColor(Style::Color::Border), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(all.adjusted(0, 0, -1, -1));
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width();
    const qreal h = size.height();
    painter.setPen(Qt::NoPen);
    // The rings pile up, so the band darkens towards the surface.
    for (int k = 0; k < shadow; ++k) {
        painter.setBrush(QColor(0, 0, 0, 30 * k / shadow));
        const qreal radius = 8 + (shadow - k);
        painter.drawRoundedRect(QRectF(k, k, w - 2 * k, h - 2 * k), radius, radius);
    }
    const QRectF surface(shadow, shadow, w - 2 * shadow, h - 2 * shadow);
    painter.setBrush(QColor(Style::Color::Surface));
    painter.drawRoundedRect(surface, 8, 8);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(Style::Color::Border), 1, Qt::SolidLine));
    painter.drawRoundedRect(surface, 8, 8);
}
