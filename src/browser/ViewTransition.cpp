#include "ViewTransition.h"

#include <QEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QStackedWidget>
#include <QVariantAnimation>

#include <algorithm>

static_assert(ViewTransition::DurationMs <= 400, "a view switch must never wait on the effect");

namespace {
constexpr int Columns = 6;
constexpr int Rows = 4;
} // namespace

ViewTransition *ViewTransition::run(QStackedWidget *stack, const QPixmap &from)
{
    if (!stack || !stack->isVisible() || from.isNull() || stack->width() <= 0 ||
        stack->height() <= 0)
        return nullptr;
    for (ViewTransition *earlier :
         stack->findChildren<ViewTransition *>(QString(), Qt::FindDirectChildrenOnly)) {
        earlier->hide();
        earlier->deleteLater();
    }
    return new ViewTransition(stack, from);
}

ViewTransition::ViewTransition(QStackedWidget *stack, const QPixmap &from)
    : QWidget(stack)
    , m_stack(stack)
    , m_from(from)
{
    setObjectName(QStringLiteral("viewTransition"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(stack->rect());
    stack->installEventFilter(this);
    buildTiles();

    m_animation = new QVariantAnimation(this);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(DurationMs);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_progress = value.toReal();
        update();
    });
    connect(m_animation, &QVariantAnimation::finished, this, [this] {
        hide();
        deleteLater();
    });
    raise();
    show();
    m_animation->start();
}

void ViewTransition::buildTiles()
{
    m_tiles.clear();
    const QSizeF pixels = m_from.size();
    const QSizeF area = size();
    auto *random = QRandomGenerator::global();
    const QPointF centre(area.width() / 2, area.height() / 2);
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            Tile tile;
            tile.source = QRectF(pixels.width() * column / Columns, pixels.height() * row / Rows,
                                 pixels.width() / Columns, pixels.height() / Rows);
            tile.target = QRectF(area.width() * column / Columns, area.height() * row / Rows,
                                 area.width() / Columns, area.height() / Rows);
            // Tiles fly outwards from the centre and drop, so the page seems to burst apart.
            const QPointF away = tile.target.center() - centre;
            tile.drift = QPointF(away.x() * 0.6 + random->bounded(-40, 40),
                                 area.height() * 0.5 + away.y() * 0.4 + random->bounded(0, 80));
            tile.spin = random->bounded(-45, 45);
            tile.delay = random->bounded(0.3);
            m_tiles.append(tile);
        }
    }
}

void ViewTransition::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const Tile &tile : std::as_const(m_tiles)) {
        const qreal local = std::clamp((m_progress - tile.delay) / (1.0 - tile.delay), 0.0, 1.0);
        const qreal eased = local * local;
        const qreal opacity = 1.0 - local;
        if (opacity <= 0)
            continue;
        painter.save();
        painter.setOpacity(opacity);
        painter.translate(tile.target.center() + tile.drift * eased);
        painter.rotate(tile.spin * eased);
        const qreal shrink = 1.0 - 0.3 * eased;
        painter.scale(shrink, shrink);
        painter.drawPixmap(QRectF(-tile.target.width() / 2, -tile.target.height() / 2,
                                  tile.target.width(), tile.target.height()),
                           m_from, tile.source);
        painter.restore();
    }
}

bool ViewTransition::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_stack) {
        switch (event->type()) {
        case QEvent::Resize:
            setGeometry(m_stack->rect());
            buildTiles();
            break;
        case QEvent::Hide:
            // Nothing to show over a hidden stack; the effect ends with it.
            m_animation->stop();
            hide();
            deleteLater();
            break;
        case QEvent::ChildAdded:
            // A view added while the effect runs must not end up above it.
            raise();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
