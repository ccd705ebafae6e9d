#include "TintedSvgIcon.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <cmath>

QIcon TintedSvgIcon::create(const QString &svgPath, const QString &color, int size)
{
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    const int n = int(std::lround(ratio * size));
    QPixmap pixmap(qMax(1, n), qMax(1, n));
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        QSvgRenderer renderer(svgPath);
        renderer.render(&painter, QRectF(pixmap.rect()));
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(pixmap.rect(), QColor(color));
    }
    pixmap.setDevicePixelRatio(ratio);
    return QIcon(pixmap);
}
