#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QStackedWidget;
class QVariantAnimation;

// The view-switch effect: an overlay above the browser stack shows the image of the page that was
// on screen and breaks it into tiles that fall away, while the newly current view is already live
// underneath. The overlay lets every mouse event through and deletes itself when done.
class ViewTransition : public QWidget
{
    Q_OBJECT

public:
    // The whole effect lasts this long; a switch never feels held up by it.
    static constexpr int DurationMs = 360;

    // Starts the effect over `stack` with `from` (the old page's image, e.g. stack->grab() taken
    // before switching). Returns the overlay, or null when there is nothing to do: no stack, the
    // stack is not visible, or the image is null. A transition still running on the same stack is
    // finished at once, so overlays never pile up.
    static ViewTransition *run(QStackedWidget *stack, const QPixmap &from);

    qreal progress() const { return m_progress; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ViewTransition(QStackedWidget *stack, const QPixmap &from);

    struct Tile
    {
        QRectF source;   // in the pixmap's device pixels
        QRectF target;   // in overlay coordinates at rest
        QPointF drift;   // how far it travels by the end
        qreal spin = 0;  // degrees by the end
        qreal delay = 0; // 0..1 share of the duration before it starts moving
    };

    void buildTiles();

    QPointer<QStackedWidget> m_stack;
    QPixmap m_from;
    QList<Tile> m_tiles;
    QVariantAnimation *m_animation = nullptr;
    qreal m_progress = 0;
};
