#pragma once

#include <QObject>

class WindowContext;

// The extensions in the window: the "Password Vaults" dialog behind the tab
// bar's lock button, the web store it leads to and the navigation bar's install
// request from there.
class ExtensionsPart : public QObject
{
    Q_OBJECT

public:
    ExtensionsPart(WindowContext &window, QObject *parent);

    // The modal "Password Vaults" dialog.
    void showDialog();

private:
    void onBrowseWebStoreRequested();
    void onInstallExtensionRequested(const QString &url);

    WindowContext &m_window;
};
