#pragma once

// Measuring what a widget puts on the screen, for the theme tests: grabbed pixels, their
// dominant colour, the text that stands out from it and the WCAG contrast between them.

#include <QApplication>
#include <QColor>
#include <QHash>
#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace ScreenPixels {

// WCAG relative luminance of an opaque colour.
inline double luminance(const QColor &color)
{
    auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
           0.0722 * channel(color.blueF());
}

// WCAG contrast ratio, 1 to 21.
inline double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A window as the screen shows it: its pixels over black, since an X server without a
// compositor shows what a window leaves unpainted, or paints translucent, as black.
inline QImage onScreen(QWidget *window)
{
    QImage image(window->size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.drawPixmap(0, 0, window->grab());
    return image;
}

// The part of `window` that `widget` covers, as the window draws it (ancestors' backgrounds and
// whatever is painted over the widget included).
inline QImage areaOf(QWidget *window, QWidget *widget)
{
    return onScreen(window).copy(QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()));
}

// The most frequent colour inside the one-pixel edge of the image.
inline QColor dominant(const QImage &image)
{
    QHash<QRgb, int> counts;
    for (int y = 1; y < image.height() - 1; ++y)
        for (int x = 1; x < image.width() - 1; ++x)
            ++counts[image.pixel(x, y) | 0xff000000];
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    return QColor(best);
}

// The pixel inside the one-pixel edge that stands out most from `background`: the core of the
// glyphs of the text drawn on it.
inline QColor strongest(const QImage &image, const QColor &background)
{
    QColor best = background;
    double bestRatio = 1;
    for (int y = 1; y < image.height() - 1; ++y) {
        for (int x = 1; x < image.width() - 1; ++x) {
            const QColor pixel(image.pixel(x, y));
            const double ratio = contrast(pixel, background);
            if (ratio > bestRatio) {
                bestRatio = ratio;
                best = pixel;
            }
        }
    }
    return best;
}

inline QWidget *visibleToolTip()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->inherits("QTipLabel") && top->isVisible())
            return top;
    }
    return nullptr;
}

// Shows the real tool tip of `widget` as hovering does (a tool-tip help event at its centre);
// the tip, or nullptr when none appeared within two seconds.
inline QWidget *showToolTip(QWidget *widget)
{
    const QPoint local = widget->rect().center();
    QHelpEvent help(QEvent::ToolTip, local, widget->mapToGlobal(local));
    QCoreApplication::sendEvent(widget, &help);
    if (!QTest::qWaitFor([] { return visibleToolTip() != nullptr; }, 2000))
        return nullptr;
    return visibleToolTip();
}

} // namespace ScreenPixels
