#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "browser/BrowserWidget.h"

// A tab's own top-level window. It borrows the tab's view from the main window, which takes it
// back when `closed` is handled; the view stays registered, so its page keeps reporting to the
// main window. The view is held weakly: the main window may destroy it while it is here.
class FloatingTabWindow : public QWidget
{
    Q_OBJECT

public:
    FloatingTabWindow(const QString &profileId, const QString &tabId, const QString &title,
                      BrowserWidget *browser, QWidget *parent = nullptr);

    QString profileId() const { return m_profileId; }
    QString tabId() const { return m_tabId; }
    // Null once the view has been destroyed.
    BrowserWidget *browser() const { return m_browser; }

    void updateTitle(const QString &title);
    void applyTheme();

signals:
    // The window was closed; the receiver takes the view back and deletes the window later.
    void closed(const QString &profileId, const QString &tabId);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QString m_profileId;
    QString m_tabId;
    QPointer<BrowserWidget> m_browser;
};
