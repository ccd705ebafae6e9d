#pragma once

#include <QPointer>
#include <QWidget>

class EngineView;
class EnginePage;

// A small top-level window for a page that opened itself as a dialog (an OAuth sign-in that
// needs window.opener, for example). It stays on the opener's engine profile, closes when the
// page calls window.close() and deletes itself (and its page) when closed.
class PopupWindow : public QWidget
{
    Q_OBJECT

public:
    PopupWindow(const QString &storageId, QWidget *parent = nullptr);
    ~PopupWindow() override;

    EnginePage *page() const;
    EngineView *view() const { return m_view; }

Q_SIGNALS:
    // A further window this popup asked for that it does not keep.
    void popupRequested(const QString &url);
    // A dialog window opened from this popup, or from one of those, in a popup of its own.
    void popupOpened(PopupWindow *popup);

private:
    QPointer<EngineView> m_view;
};
