#pragma once

#include <QColor>
#include <QRegion>
#include <QWidget>

class QVariantAnimation;

// A thin outline in the current profile's colour around the content area right of the sidebar,
// joined by a tab to the selected profile's row, so the user always sees which identity the page
// belongs to. It floats over the main page and lets every mouse event through.
class AccountColorFrame : public QWidget
{
    Q_OBJECT

public:
    static constexpr int AnimationMs = 200;
    static constexpr int LineWidth = 2;

    explicit AccountColorFrame(QWidget *parent);

    // Moves the frame to the sidebar row at profileTop (in the parent's coordinates) with the
    // given height, animated; profileTop -1 (height 0, invalid colour) hides the frame.
    void updateFrameGeometry(int profileTop, int profileHeight, const QColor &colour);
    // The width of the sidebar column the frame leaves out.
    void setSidebarWidth(int width);

    int sidebarWidth() const { return m_sidebarWidth; }
    int rowTop() const { return m_rowTop; }
    int rowHeight() const { return m_rowHeight; }
    QColor colour() const { return m_colour; }
    bool isFrameShown() const { return m_shown; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What the outline covers now. The frame lies over the whole page, so a repaint of all of it
    // would repaint every widget below as well: only this is ever marked for repaint.
    QRegion outlineRegion() const;

    QVariantAnimation *m_animation = nullptr;
    int m_sidebarWidth = 0;
    int m_rowTop = 0;
    int m_rowHeight = 0;
    int m_fromTop = 0;
    int m_fromHeight = 0;
    int m_toTop = 0;
    int m_toHeight = 0;
    QColor m_colour;
    bool m_shown = false;
};
