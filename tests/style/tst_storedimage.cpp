#include "style/Style.h"
#include "TestKit.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QtTest>

namespace {

// A PNG of the given size; `padding` zero bytes after its end keep it decodable.
QByteArray png(int width, int height, int padding = 0)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    bytes.append(padding, '\0');
    return bytes;
}

QString dataUrl(const QByteArray &bytes)
{
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

} // namespace

class TestStoredImage : public QObject
{
    Q_OBJECT

private slots:
    void dataUrlCaps_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("maxBytes");
        QTest::addColumn<int>("maxSide");
        QTest::addColumn<bool>("loads");

        const QByteArray small = png(8, 8);
        const int size = int(small.size());
        QTest::newRow("within both caps") << dataUrl(small) << size << 8 << true;
        QTest::newRow("one byte over") << dataUrl(small) << size - 1 << 8 << false;
        QTest::newRow("one pixel too wide") << dataUrl(png(9, 8)) << 4096 << 8 << false;
        QTest::newRow("one pixel too tall") << dataUrl(png(8, 9)) << 4096 << 8 << false;
        QTest::newRow("not a data url")
            << QStringLiteral("https://127.0.0.1:1/a.png") << 4096 << 64 << false;
        QTest::newRow("no comma") << QStringLiteral("data:image/png;base64") << 4096 << 64 << false;
        QTest::newRow("empty payload")
            << QStringLiteral("data:image/png;base64,") << 4096 << 64 << false;
        QTest::newRow("not an image")
            << QStringLiteral("data:text/plain;base64,aGVsbG8=") << 4096 << 64 << false;
    }
    void dataUrlCaps()
    {
        QFETCH(QString, url);
        QFETCH(int, maxBytes);
        QFETCH(int, maxSide);
        QFETCH(bool, loads);
        QCOMPARE(!Style::imageFromDataUrl(url, maxBytes, maxSide).isNull(), loads);
    }

    void storedTexts()
    {
        TestKit::TempHome home;
        const QString good = home.filePath(QStringLiteral("good.png"));
        QVERIFY(TestKit::writeFile(good, png(8, 8)));
        const QString large = home.filePath(QStringLiteral("large.png"));
        QVERIFY(TestKit::writeFile(large, png(8, 8, Style::MaxStoredImageBytes)));
        const QString folder = home.filePath(QStringLiteral("folder.png"));
        QVERIFY(QDir().mkpath(folder));

        QCOMPARE(Style::loadStoredImage(good).size(), QSize(8, 8));
        QCOMPARE(Style::loadStoredImage(dataUrl(png(8, 8))).size(), QSize(8, 8));
        QVERIFY(!Style::loadStoredImage(QStringLiteral(":/icons/gmail.svg")).isNull());
        QVERIFY(Style::loadStoredImage(large).isNull());
        QVERIFY(Style::loadStoredImage(folder).isNull());
        QVERIFY(Style::loadStoredImage(QStringLiteral("/dev/zero")).isNull());
        QVERIFY(Style::loadStoredImage(QUrl::fromLocalFile(good).toString()).isNull());
        QVERIFY(Style::loadStoredImage(QString()).isNull());
    }
};

TSV_TEST_MAIN(TestStoredImage)
#include "tst_storedimage.moc"
