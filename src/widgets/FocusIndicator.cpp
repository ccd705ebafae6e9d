#include "widgets/FocusIndicator.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QVariantAnimation>

#include <cmath>

#include "style/Style.h"

namespace {

// Runs the pulse only while the dot is visible, so a hidden dot costs no repaints.
class PulseDriver : public QObject
{
public:
    PulseDriver(QWidget *dot, QVariantAnimation *animation)
        : QObject(dot)
        , m_animation(animation)
    {
        dot->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            m_animation->start();
        else if (event->type() == QEvent::Hide)
            m_animation->stop();
        return QObject::eventFilter(watched, event);
    }

private:
    QVariantAnimation *m_animation;
};

} // namespace

QWidget *FocusIndicator::createDot(QWidget *parent, int x, int y)
{
    auto *dot = new QWidget(parent);
    dot->setObjectName(QStringLiteral("focusDot"));
    dot->setAttribute(Qt::WA_TransparentForMouseEvents);
    dot->setAttribute(Qt::WA_StyledBackground);
    dot->setFixedSize(DotSize, DotSize);
    dot->move(x, y);
    restyleDot(dot);

    auto *effect = new QGraphicsOpacityEffect(dot);
    effect->setOpacity(1.0);
    dot->setGraphicsEffect(effect);
    // The opacity moves in PulseSteps steps each way rather than at the display's rate: each
    // change repaints and flushes the window the dot is in, and that window holds web views, so
    // a software-rendered screen composes all of it again for every change.
    auto *pulse = new QVariantAnimation(dot);
    pulse->setDuration(PulseMs);
    pulse->setKeyValueAt(0.0, 1.0);
    pulse->setKeyValueAt(0.5, 0.4);
    pulse->setKeyValueAt(1.0, 1.0);
    pulse->setLoopCount(-1);
    QObject::connect(
        pulse, &QVariantAnimation::valueChanged, effect, [effect](const QVariant &value) {
            constexpr qreal step = 0.6 / PulseSteps;
            const qreal stepped = 0.4 + step * std::round((value.toReal() - 0.4) / step);
            if (!qFuzzyCompare(effect->opacity(), stepped))
                effect->setOpacity(stepped);
        });
    new PulseDriver(dot, pulse);

    dot->hide();
    return dot;
}

void FocusIndicator::restyleDot(QWidget *dot)
{
    if (!dot)
        return;
    dot->setStyleSheet(QStringLiteral("#focusDot { background: %1; border-radius: 2px; }")
                           .arg(Style::Color::Primary));
}

void FocusIndicator::placeOn(QWidget *dot, QWidget *target)
{
    if (!dot)
        return;
    QWidget *parent = dot->parentWidget();
    if (!target || !parent || !target->isVisible()) {
        dot->hide();
        return;
    }
    const QPoint bottomCentre(target->width() / 2, target->height() - DotSize - 1);
    const QPoint at = target->mapTo(parent->window(), bottomCentre);
    const QPoint inParent = parent->mapFrom(parent->window(), at);
    dot->move(inParent.x() - DotSize / 2, inParent.y());
    dot->raise();
    dot->show();
}
