#include "widgets/FocusIndicator.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>

#include "style/Style.h"

namespace {

// Runs the pulse only while the dot is visible, so a hidden dot costs no repaints.
class PulseDriver : public QObject
{
public:
    PulseDriver(QWidget *dot, QPropertyAnimation *animation)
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
    QPropertyAnimation *m_animation;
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
    auto *pulse = new QPropertyAnimation(effect, "opacity", dot);
    pulse->setDuration(PulseMs);
    pulse->setKeyValueAt(0.0, 1.0);
    pulse->setKeyValueAt(0.5, 0.4);
    pulse->setKeyValueAt(1.0, 1.0);
    pulse->setLoopCount(-1);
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
