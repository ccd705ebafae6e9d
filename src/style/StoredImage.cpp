#include "style/Style.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace Style {

QImage readCappedImage(const QByteArray &bytes, int maxBytes, int maxSide)
{
    if (bytes.isEmpty() || bytes.size() > maxBytes)
        return QImage();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Refused from the header where the format tells the size, before anything is unpacked.
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > maxSide || size.height() > maxSide))
        return QImage();
    QImage image = reader.read();
    if (image.width() > maxSide || image.height() > maxSide)
        return QImage();
    return image;
}

QImage imageFromDataUrl(const QString &url, int maxBytes, int maxSide)
{
    if (!url.startsWith(QLatin1String("data:")))
        return QImage();
    const qsizetype comma = url.indexOf(QLatin1Char(','));
    if (comma < 0)
        return QImage();
    // Base64 grows the payload by a third: an oversized text is refused before decoding.
    const qsizetype encodedLength = url.size() - comma - 1;
    if (encodedLength <= 0 || encodedLength > qsizetype(maxBytes) / 3 * 4 + 4)
        return QImage();
    return readCappedImage(QByteArray::fromBase64(QStringView(url).mid(comma + 1).toLatin1()),
                           maxBytes, maxSide);
}

QImage loadStoredImage(const QString &text)
{
    if (text.startsWith(QLatin1String("data:")))
        return imageFromDataUrl(text, MaxStoredImageBytes, MaxStoredImageSide);
    if (text.isEmpty() || text.contains(QLatin1String("://")))
        return QImage();
    // A pipe would block at open() and a device never ends: only regular files (and resources).
    const QFileInfo info(text);
    if (!info.isFile() || info.size() > MaxStoredImageBytes)
        return QImage();
    QFile file(text);
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    return readCappedImage(file.read(MaxStoredImageBytes + 1), MaxStoredImageBytes,
                           MaxStoredImageSide);
}

} // namespace Style
