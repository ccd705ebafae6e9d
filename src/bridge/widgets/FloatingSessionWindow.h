#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "browser/BrowserWidget.h"

// A bridge session's own top-level window. It borrows the session's view from the main window,
// which takes it back when `closed` is handled; the view stays registered, so its page keeps its
// relay connection. The view is held weakly: the main window may destroy it while it is here.
// The title keeps the name the session had when the window opened.
class FloatingSessionWindow : public QWidget
{
    Q_OBJECT

public:
    FloatingSessionWindow(const QString &channelId, const QString &name, BrowserWidget *view,
                          QWidget *parent = nullptr);

    QString channelId() const { return m_channelId; }
    // Null once the view has been destroyed.
    BrowserWidget *view() const { return m_view; }
    void applyTheme();

Q_SIGNALS:
    void closed(const QString &channelId);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QString m_channelId;
    QPointer<BrowserWidget> m_view;
};
