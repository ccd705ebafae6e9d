#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QCoreApplication::setOrganizationName(QStringLiteral("Ostrevane"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravine"));
    QCoreApplication::setApplicationVersion(QStringLiteral("3.5.6"));
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tessaravine"));
    window.resize(1200, 800);
    window.show();
    return app.exec();
}
