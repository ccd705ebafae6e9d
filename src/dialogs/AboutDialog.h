#pragma once

#include <QDialog>

class QVBoxLayout;

// "About Tessaravine": the wordmark, the version and the links to the product site's terms and
// privacy pages. The settings dialog's About tab shows the same content through buildContent().
class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AboutDialog(QWidget *parent = nullptr);

    // Adds the about content, centred, to `layout`. The links open in the desktop browser and are
    // disabled while no valid https site address is configured (see WebsiteBaseUrl).
    static void buildContent(QVBoxLayout *layout);
    // The rules that colour the content, from the palette in force: part of the sheet of the
    // window that holds the content, so that a theme switch recolours it.
    static QString contentStyle();
};
