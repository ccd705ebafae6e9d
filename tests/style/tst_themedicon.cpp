#include "style/Style.h"
#include "TestKit.h"

#include <QApplication>
#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include <sys/stat.h>

namespace {

// A 20 x 20 drawing: the left half is drawn by `left`, the right half by `right`, each a
// complete attribute text such as fill="#ffffff".
QByteArray twoHalves(const QByteArray &left, const QByteArray &right)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"20\" "
           "viewBox=\"0 0 20 20\">"
           "<rect x=\"0\" y=\"0\" width=\"10\" height=\"20\" " +
           left +
           "/>"
           "<rect x=\"10\" y=\"0\" width=\"10\" height=\"20\" " +
           right + "/></svg>";
}

QRgb pixelAt(const QPixmap &pixmap, int x, int y)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32).pixel(x, y);
}

QString colourName(QRgb rgb)
{
    return QColor(rgb).name(QColor::HexArgb);
}

QString opaque(const QString &rgb)
{
    QColor colour(rgb);
    return colour.name(QColor::HexArgb);
}

} // namespace

class TestThemedIcon : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Style::setDarkMode(true); }

    void svgHasOwnColors_data();
    void svgHasOwnColors();
    void recolouring_data();
    void recolouring();
    void sizes_data();
    void sizes();
    void plainImages();
    void badInputGivesNullPixmap_data();
    void badInputGivesNullPixmap();
    void resourceIcons_data();
    void resourceIcons();
};

void TestThemedIcon::svgHasOwnColors_data()
{
    QTest::addColumn<QByteArray>("svg");
    QTest::addColumn<bool>("own");

    QTest::newRow("no fill at all") << QByteArray("<svg><path d=\"M0 0\"/></svg>") << false;
    QTest::newRow("white long") << QByteArray("<path fill=\"#ffffff\"/>") << false;
    QTest::newRow("white long upper") << QByteArray("<path fill=\"#FFFFFF\"/>") << false;
    QTest::newRow("white short") << QByteArray("<path fill=\"#fff\"/>") << false;
    QTest::newRow("white short upper") << QByteArray("<path fill=\"#FFF\"/>") << false;
    QTest::newRow("white in style") << QByteArray("<path style=\"fill:#FFF\"/>") << false;
    QTest::newRow("white in style, blank")
        << QByteArray("<path style=\"fill: #ffffff;\"/>") << false;
    QTest::newRow("fill none") << QByteArray("<path fill=\"none\" stroke=\"#fff\"/>") << false;
    QTest::newRow("only white, many") << QByteArray("<a fill=\"#fff\"/><b fill=\"#FFFFFF\"/>"
                                                    "<c style=\"fill:#ffffff\"/>")
                                      << false;
    QTest::newRow("colour attribute") << QByteArray("<path fill=\"#1a73e8\"/>") << true;
    QTest::newRow("colour attribute upper") << QByteArray("<path FILL=\"#EA4335\"/>") << true;
    QTest::newRow("colour style") << QByteArray("<path style=\"fill:#000\"/>") << true;
    QTest::newRow("colour style, blank") << QByteArray("<path style=\"fill: #34A853\"/>") << true;
    QTest::newRow("white then colour")
        << QByteArray("<a fill=\"#ffffff\"/><b fill=\"#ff0000\"/>") << true;
    QTest::newRow("starts like white") << QByteArray("<path fill=\"#fff000\"/>") << true;
    QTest::newRow("near white") << QByteArray("<path fill=\"#fffffe\"/>") << true;
    // Only colours written as # codes count.
    QTest::newRow("named colour") << QByteArray("<path fill=\"red\"/>") << false;
    QTest::newRow("stroke colour only") << QByteArray("<path stroke=\"#ff0000\"/>") << false;
    QTest::newRow("empty hex") << QByteArray("<path fill=\"#\"/>") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestThemedIcon::svgHasOwnColors()
{
    QFETCH(QByteArray, svg);
    QFETCH(bool, own);
    QCOMPARE(Style::svgHasOwnColors(svg), own);
}

void TestThemedIcon::recolouring_data()
{
    QTest::addColumn<QByteArray>("svg");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("left");  // expected colour of the left half; "primary" = Primary
    QTest::addColumn<QString>("right"); // of the right half

    const QString white = QStringLiteral("#ffffffff");
    const QString primary = QStringLiteral("primary");
    const QString red = QStringLiteral("#ffff0000");

    const QByteArray mono = twoHalves("fill=\"#FFFFFF\"", "fill=\"#ffffff\"");
    QTest::newRow("white icon, light") << mono << false << primary << primary;
    QTest::newRow("white icon, dark") << mono << true << white << white;

    const QByteArray shortForms = twoHalves("fill=\"#FFF\"", "fill=\"#fff\"");
    QTest::newRow("short forms, light") << shortForms << false << primary << primary;
    QTest::newRow("short forms, dark") << shortForms << true << white << white;

    // A short form counts only right before a closing double quote.
    const QByteArray shortInStyle = twoHalves("fill=\"#fff\"", "style=\"fill:#fff;\"");
    QTest::newRow("short form in a style, light") << shortInStyle << false << primary << white;

    const QByteArray own = twoHalves("fill=\"#ffffff\"", "fill=\"#ff0000\"");
    QTest::newRow("own colours, light") << own << false << white << red;
    QTest::newRow("own colours, dark") << own << true << white << red;
}

void TestThemedIcon::recolouring()
{
    QFETCH(QByteArray, svg);
    QFETCH(bool, dark);
    QFETCH(QString, left);
    QFETCH(QString, right);

    TestKit::TempHome home;
    const QString path = home.filePath(QStringLiteral("icon.svg"));
    QVERIFY(TestKit::writeFile(path, svg));

    Style::setDarkMode(dark);
    const QString primary = opaque(Style::Color::Primary);
    const QPixmap pixmap = Style::loadThemedIcon(path, 20);
    QVERIFY(!pixmap.isNull());
    QCOMPARE(colourName(pixelAt(pixmap, 5, 10)), left == "primary" ? primary : left);
    QCOMPARE(colourName(pixelAt(pixmap, 15, 10)), right == "primary" ? primary : right);
    // The file itself is never changed.
    QCOMPARE(TestKit::readFile(path), svg);
}

void TestThemedIcon::sizes_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("size");
    QTest::addColumn<QSize>("expected");

    QTest::newRow("square scaled up") << 16 << 16 << 48 << QSize(48, 48);
    QTest::newRow("square scaled down") << 64 << 64 << 20 << QSize(20, 20);
    QTest::newRow("wide keeps aspect") << 40 << 20 << 32 << QSize(32, 16);
    QTest::newRow("tall keeps aspect") << 10 << 30 << 30 << QSize(10, 30);
    QTest::newRow("size 0 keeps own size") << 24 << 12 << 0 << QSize(24, 12);
    QTest::newRow("negative size keeps own size") << 24 << 12 << -1 << QSize(24, 12);
}

void TestThemedIcon::sizes()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, size);
    QFETCH(QSize, expected);

    TestKit::TempHome home;
    const QString path = home.filePath(QStringLiteral("sized.svg"));
    const QByteArray svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" "
                                          "width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\">"
                                          "<rect width=\"%1\" height=\"%2\" fill=\"#fff\"/></svg>")
                               .arg(width)
                               .arg(height)
                               .toUtf8();
    QVERIFY(TestKit::writeFile(path, svg));

    const QPixmap pixmap = Style::loadThemedIcon(path, size);
    QCOMPARE(pixmap.size(), expected);
    // Drawn at the target size, so the far corner is still filled, not blurred away.
    QCOMPARE(qAlpha(pixelAt(pixmap, expected.width() - 1, expected.height() - 1)), 255);
}

void TestThemedIcon::plainImages()
{
    TestKit::TempHome home;
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    const QString path = home.filePath(QStringLiteral("plain.png"));
    QVERIFY(image.save(path));

    // Bitmaps are scaled but never recoloured, whatever the theme.
    Style::setDarkMode(false);
    const QPixmap pixmap = Style::loadThemedIcon(path, 10);
    QCOMPARE(pixmap.size(), QSize(10, 5));
    QCOMPARE(colourName(pixelAt(pixmap, 5, 2)), QStringLiteral("#ffffffff"));
}

void TestThemedIcon::badInputGivesNullPixmap_data()
{
    QTest::addColumn<QString>("name"); // file created in the temporary home
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("create");

    QTest::newRow("missing file") << "missing.svg" << QByteArray() << false;
    QTest::newRow("missing resource") << ":/icons/does-not-exist.svg" << QByteArray() << false;
    QTest::newRow("empty file") << "empty.svg" << QByteArray() << true;
    QTest::newRow("broken svg") << "broken.svg" << QByteArray("<svg><rect") << true;
    QTest::newRow("garbage") << "garbage.png" << QByteArray("\x89PNG\r\n\x1a\nnot really") << true;
    QTest::newRow("directory") << "folder" << QByteArray() << false;
    QTest::newRow("named pipe") << "pipe.svg" << QByteArray() << false;
    QTest::newRow("empty path") << "" << QByteArray() << false;
}

void TestThemedIcon::badInputGivesNullPixmap()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, create);

    TestKit::TempHome home;
    QString path = name;
    if (!name.isEmpty() && !name.startsWith(QLatin1Char(':')))
        path = home.filePath(name);
    if (create)
        QVERIFY(TestKit::writeFile(path, content));
    if (name == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path));
    if (name == QLatin1String("pipe.svg")) // nobody ever writes to it
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);

    for (bool dark : {true, false}) {
        Style::setDarkMode(dark);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^\\[Style\\] ")));
        const QPixmap pixmap = Style::loadThemedIcon(path, 24);
        QVERIFY(pixmap.isNull());
    }
}

void TestThemedIcon::resourceIcons_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("monochrome"); // white only: follows the theme

    QTest::newRow("wordmark") << ":/icons/tessaravine_wordmark.png" << false;
    QTest::newRow("tidewrangler") << ":/icons/tidewrangler.svg" << false;
    QTest::newRow("lastpass logo") << ":/icons/lastpass-logo.svg" << false;
    QTest::newRow("bitwarden logo") << ":/icons/bitwarden-logo.svg" << false;
    QTest::newRow("lastpass") << ":/icons/lastpass.svg" << true;
    QTest::newRow("bitwarden") << ":/icons/bitwarden.svg" << true;
    QTest::newRow("gmail") << ":/icons/gmail.svg" << false;
    QTest::newRow("outlook") << ":/icons/outlook.svg" << false;
    QTest::newRow("yahoo") << ":/icons/yahoo.svg" << false;
    QTest::newRow("icloud") << ":/icons/icloud.svg" << false;
    QTest::newRow("email") << ":/icons/email.svg" << true;
    QTest::newRow("spin box up") << ":/icons/spinbox-arrow-up.svg" << false;
    QTest::newRow("spin box down") << ":/icons/spinbox-arrow-down.svg" << false;
}

void TestThemedIcon::resourceIcons()
{
    QFETCH(QString, path);
    QFETCH(bool, monochrome);

    for (bool dark : {true, false}) {
        Style::setDarkMode(dark);
        const QPixmap pixmap = Style::loadThemedIcon(path, 32);
        QVERIFY2(!pixmap.isNull(), qPrintable(path));
        QVERIFY(pixmap.width() == 32 || pixmap.height() == 32);
    }
    if (path.endsWith(QLatin1String(".svg"))) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray svg = file.readAll();
        QCOMPARE(Style::svgHasOwnColors(svg), !monochrome);
        if (monochrome)
            QVERIFY(svg.contains("#FFFFFF"));
    }
}

TSV_TEST_MAIN(TestThemedIcon)
#include "tst_themedicon.moc"
