#include "style/Style.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace Style {

namespace {

// Icons are small; anything bigger is not an icon and is not read into memory.
constexpr qint64 kMaxIconBytes = 8 * 1024 * 1024;

bool isWhite(const QByteArray &hex)
{
    return hex == "fff" || hex == "ffffff";
}

bool looksLikeSvg(const QByteArray &bytes)
{
    return bytes.contains("<svg");
}

QByteArray recolourWhite(QByteArray svg, const QByteArray &colour)
{
    svg.replace("#FFFFFF", colour);
    svg.replace("#ffffff", colour);
    // The short forms only before a closing quote, so that longer colours starting with them
    // ("#fff000") are left alone.
    const QByteArray quoted = colour + '"';
    svg.replace("#FFF\"", quoted);
    svg.replace("#fff\"", quoted);
    return svg;
}

QPixmap fitted(const QPixmap &pixmap, int size)
{
    if (pixmap.isNull() || size <= 0)
        return pixmap;
    return pixmap.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// Draws an SVG straight at the fitted size, so a small drawing shown large stays sharp instead
// of being scaled up from its own pixel size.
QPixmap renderSvg(const QByteArray &svg, int size)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return {};
    QSize target = renderer.defaultSize();
    if (target.isEmpty())
        target = renderer.viewBoxF().size().toSize();
    if (target.isEmpty())
        return {};
    if (size > 0)
        target.scale(size, size, Qt::KeepAspectRatio);

    QImage image(target, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(target)));
    painter.end();
    return QPixmap::fromImage(image);
}

} // namespace

bool svgHasOwnColors(const QByteArray &svg)
{
    static const QByteArray kPatterns[] = {"fill=\"#", "fill:#", "fill: #"};
    const QByteArray text = svg.toLower();
    for (const QByteArray &pattern : kPatterns) {
        for (qsizetype at = text.indexOf(pattern); at >= 0; at = text.indexOf(pattern, at + 1)) {
            qsizetype end = at + pattern.size();
            const qsizetype start = end;
            while (end < text.size() && isxdigit(static_cast<unsigned char>(text.at(end))))
                ++end;
            const QByteArray hex = text.mid(start, end - start);
            if (!hex.isEmpty() && !isWhite(hex))
                return true;
        }
    }
    return false;
}

QPixmap loadThemedIcon(const QString &path, int size)
{
    if (path.isEmpty()) {
        qWarning() << "[Style] icon requested without a path";
        return {};
    }
    // Only regular files and resources are read: opening a named pipe blocks until a writer
    // comes, and a device such as /dev/zero reports no size and never ends.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        qWarning().noquote() << "[Style] not a regular file, icon not loaded:" << path;
        return {};
    }
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        QByteArray bytes = file.read(kMaxIconBytes + 1);
        file.close();
        if (bytes.size() > kMaxIconBytes) {
            qWarning().noquote() << "[Style] icon too large, not loaded:" << path;
            return {};
        }

        QPixmap pixmap;
        if (looksLikeSvg(bytes)) {
            if (!s_darkMode && !svgHasOwnColors(bytes))
                bytes = recolourWhite(bytes, Color::Primary.toLatin1());
            pixmap = renderSvg(bytes, size);
        } else if (pixmap.loadFromData(bytes)) {
            pixmap = fitted(pixmap, size);
        }
        if (pixmap.isNull())
            qWarning().noquote() << "[Style] icon could not be decoded:" << path;
        return pixmap;
    }

    // Not a readable file: let the image loader try the path itself (it knows more sources).
    const QPixmap pixmap = fitted(QPixmap(path), size);
    if (pixmap.isNull())
        qWarning().noquote() << "[Style] icon not found or unreadable:" << path << '('
                             << file.errorString() << ')';
    return pixmap;
}

} // namespace Style
