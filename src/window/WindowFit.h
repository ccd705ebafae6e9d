#pragma once

#include <QList>
#include <QObject>
#include <QRect>

class QWidget;

namespace WindowFit {

// A window's outer rectangle `frame` (decoration included) brought onto the screens whose
// available areas are `areas`. `home` is the area of the screen the window belongs to, where a
// window on no screen at all (its screen was unplugged) comes back.
// - placed: the position is the window's own (restored, or kept from an earlier showing). A
//   frame that lies inside the screens' areas stays as it is, even across two screens;
//   otherwise it moves onto the screen under its centre (else the one it overlaps most, else
//   home), shrunk to that screen's area where it is larger.
// - not placed: the window system chooses the place; only a frame too large for home is
//   shrunk to it and centred there.
QRect fitFrame(const QRect &frame, const QList<QRect> &areas, const QRect &home, bool placed);

} // namespace WindowFit

// Keeps a top-level window on the screens' available geometry: each time it is shown (the
// first time, after a restore of its geometry, back from the tray or from minimised) and when a
// screen goes away. Maximised and full-screen windows are left to the window system.
class ScreenFit : public QObject
{
    Q_OBJECT

public:
    // Installs the fitting on `window`; the helper lives as long as the window.
    static void keep(QWidget *window);
    // Fits `window` now (see WindowFit::fitFrame for `placed`).
    static void fit(QWidget *window, bool placed);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ScreenFit(QWidget *window);

    QWidget *m_window;
    bool m_shownBefore = false;
};

// Widens every message box of the application to the width its title needs: Qt sizes a box by
// its texts and allows its title only a little room, so a window manager's decoration (icon,
// buttons, a bold font) cuts a title such as "Delete Profile" short.
class MessageBoxFit : public QObject
{
    Q_OBJECT

public:
    // Room a title bar takes besides the title: the window icon and up to three buttons.
    static constexpr int DecorationAllowance = 140;

    // Installs the widening for the whole application; the helper lives as long as `owner`.
    static void install(QObject *owner);
    // The width a window needs to show `title` whole in its title bar.
    static int widthForTitle(const QString &title);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
