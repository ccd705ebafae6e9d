// The usage view: one day's usage by profile, with what is in use right now counting live.
#include "timetracking/TimeTrackingPanel.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

#include "core/ProfileManager.h"
#include "style/Style.h"
#include "timetracking/TimeClock.h"
#include "timetracking/TimeTrackingManager.h"
#include "timetracking/TimeTrackingPanelParts.h"

using namespace PanelParts;

namespace {

struct UsageItem
{
    QString appId;
    QString appName;
    UsageType type = UsageType::App;
    qint64 seconds = 0;
    bool live = false;
    qint64 liveStart = 0;
};

struct ProfileUsageGroup
{
    QString profileId;
    QString name;
    QColor color;
    qint64 totalSeconds = 0;
    bool live = false;
    QList<UsageItem> items;
    QList<qint64> liveStarts;
};

qint64 liveSeconds(const QList<qint64> &starts, qint64 now)
{
    qint64 total = 0;
    for (qint64 start : starts)
        if (start > 0 && start < now)
            total += now - start;
    return total;
}

QList<qint64> toStarts(const QVariant &value)
{
    QList<qint64> starts;
    for (const QVariant &start : value.toList())
        starts.append(start.toLongLong());
    return starts;
}

QVariantList toVariant(const QList<qint64> &starts)
{
    QVariantList list;
    for (qint64 start : starts)
        list.append(start);
    return list;
}

UsageItem *findItem(ProfileUsageGroup &group, const QString &appId, UsageType type)
{
    for (UsageItem &item : group.items)
        if (item.appId == appId && item.type == type)
            return &item;
    return nullptr;
}

QString typeIcon(UsageType type)
{
    switch (type) {
    case UsageType::App:
        return QStringLiteral("📧");
    case UsageType::Tab:
        return QStringLiteral("🌐");
    case UsageType::Game:
        return QStringLiteral("🎮");
    }
    return QString();
}

QLabel *namedLabel(const QString &text, const char *name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

void setStyleSheetIfChanged(QWidget *widget, const QString &sheet)
{
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}

// What a tick needs to count a live label on: its seconds without the live parts and when each
// live part began. A label that stopped counting loses both.
void setLiveParts(QLabel *label, bool live, qint64 baseSeconds, const QList<qint64> &starts)
{
    label->setProperty("baseSeconds", live ? QVariant(baseSeconds) : QVariant());
    label->setProperty("liveStarts", live ? QVariant(toVariant(starts)) : QVariant());
}

// The type sign of a usage row, a colour emoji. Qt loads and decodes the bitmap of a colour
// glyph again each time text with it is measured or drawn (its advance is never cached): 0.6 to
// 0.9 ms a label at layout and 0.3 ms a paint, most of a 60-row list's rebuild. Each sign is
// measured once and drawn once into an image for each look, and painted from that image; it is
// frameless and without indent, as the rows make it.
class SignLabel : public QLabel
{
public:
    using QLabel::QLabel;

    QSize sizeHint() const override { return hints().first; }
    QSize minimumSizeHint() const override { return hints().second; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        drawFrame(&painter);
        const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
        if (area.isEmpty() || text().isEmpty())
            return;
        const qreal ratio = devicePixelRatioF();
        const QColor color = palette().color(foregroundRole());
        const QString key = QStringLiteral("%1\x1f%2\x1f%3x%4\x1f%5\x1f%6\x1f%7\x1f%8")
                                .arg(text(), font().key())
                                .arg(area.width())
                                .arg(area.height())
                                .arg(color.rgba())
                                .arg(isEnabled())
                                .arg(ratio)
                                .arg(int(alignment()));
        static QHash<QString, QPixmap> images;
        auto image = images.constFind(key);
        if (image == images.constEnd()) {
            QPixmap drawn(area.size() * ratio);
            drawn.setDevicePixelRatio(ratio);
            drawn.fill(Qt::transparent);
            QPainter onImage(&drawn);
            onImage.setFont(font());
            style()->drawItemText(&onImage, QRect(QPoint(), area.size()),
                                  int(QStyle::visualAlignment(layoutDirection(), alignment())) |
                                      Qt::TextForceLeftToRight,
                                  palette(), isEnabled(), text(), foregroundRole());
            image = images.insert(key, drawn);
        }
        painter.drawPixmap(area.topLeft(), *image);
    }

private:
    QPair<QSize, QSize> hints() const
    {
        ensurePolished();
        const QMargins m = contentsMargins();
        const QString key = QStringLiteral("%1\x1f%2\x1f%3,%4,%5,%6\x1f%7")
                                .arg(text(), font().key())
                                .arg(m.left())
                                .arg(m.top())
                                .arg(m.right())
                                .arg(m.bottom())
                                .arg(margin());
        static QHash<QString, QPair<QSize, QSize>> measured;
        auto found = measured.constFind(key);
        if (found == measured.constEnd())
            found = measured.insert(key, {QLabel::sizeHint(), QLabel::minimumSizeHint()});
        return *found;
    }
};

} // namespace

void TimeTrackingPanel::styleUsageList()
{
    using namespace Style;
    // One sheet for every header and row: the dots, whose colour is the profile's, are the only
    // widgets of the list with a sheet of their own.
    m_usageList->setStyleSheet(
        QStringLiteral(
            "QWidget#usageHeader { background: %1; border-radius: 6px; }"
            "QWidget#usageRow { background: %1; border-radius: 3px; }"
            "QLabel#usageGroupName { font-weight: bold; font-size: 13px; color: %2; background: "
            "transparent; }"
            "QLabel#usageGroupTime { font-size: 13px; color: %3; background: transparent; }"
            "QLabel#activeProfileTime { font-size: 13px; color: %4; background: transparent; }"
            "QLabel#usageIcon { background: transparent; font-size: 10px; }"
            "QLabel#usageName { font-size: 11px; color: %3; background: transparent; }"
            "QLabel#usageName[live=\"true\"] { color: %4; }"
            "QLabel#usageItemTime { background: transparent; color: %5; font-size: 11px; "
            "font-weight: normal; }"
            "QLabel#activeItemTime { background: transparent; color: %4; font-size: 11px; "
            "font-weight: bold; }"
            "QLabel#usageEmpty { background: transparent; color: %5; font-size: 12px; padding: "
            "24px; }")
            .arg(Color::Surface, Color::Primary, Color::Tertiary, Color::AccentText,
                 Color::Tertiary));
}

void TimeTrackingPanel::rebuildUsageView()
{
    const QList<AppUsageEntry> records = m_store->getAppUsageForDate(m_usageDate);
    const qint64 now = TimeClock::now();
    const bool isToday = m_usageDate == QDateTime::fromSecsSinceEpoch(now).date();
    const TimeTrackingManager::Focus focus = m_store->currentFocus();
    const bool focusOpen = isToday && focus.startedAt > 0;
    const QList<LiveSystemUsage> runs =
        isToday ? m_store->liveSystemUsage() : QList<LiveSystemUsage>();

    QHash<QString, QWidget *> old = keyedWidgets(m_usageListLayout);
    if (!focusOpen && records.isEmpty() && runs.isEmpty()) {
        m_usageTotal->hide();
        m_usageTotal->setProperty("liveStarts", QVariant());
        auto *empty = static_cast<QLabel *>(old.take(QStringLiteral("usageEmpty")));
        if (!empty) {
            empty = namedLabel(QString(), "usageEmpty", m_usageList);
            empty->setProperty("listKey", QStringLiteral("usageEmpty"));
            empty->setWordWrap(true);
            empty->setAlignment(Qt::AlignCenter);
        }
        setLabelText(
            //: %1 is "today" or a date such as "Mar 14"
            empty, tr("No usage data for %1.")
                       .arg(isToday ? tr("today") : m_usageDate.toString(QStringLiteral("MMM d"))));
        setListWidgets(m_usageListLayout, {empty});
        return;
    }

    QMap<QString, ProfileUsageGroup> groups;
    const QColor fallbackColor(Style::Color::Tertiary);
    auto groupFor = [&](const QString &profileId) -> ProfileUsageGroup & {
        auto it = groups.find(profileId);
        if (it != groups.end())
            return it.value();
        ProfileUsageGroup group;
        group.profileId = profileId;
        group.color = fallbackColor;
        if (m_profiles) {
            const Profile profile = m_profiles->getProfile(profileId);
            group.name = profile.name.isEmpty() ? tr("Unknown") : profile.name;
            if (profile.color.isValid())
                group.color = profile.color;
        } else {
            group.name = tr("Profile");
        }
        return groups.insert(profileId, group).value();
    };

    qint64 dayTotal = 0;
    for (const AppUsageEntry &record : records) {
        dayTotal += record.durationSeconds;
        ProfileUsageGroup &group = groupFor(record.profileId);
        group.totalSeconds += record.durationSeconds;
        if (UsageItem *item = findItem(group, record.appId, record.type))
            item->seconds += record.durationSeconds;
        else
            group.items.append(
                {record.appId, record.appName, record.type, record.durationSeconds, false, 0});
    }

    QList<qint64> allStarts;
    auto addLiveUsage = [&](const QString &profileId, const QString &appId, const QString &name,
                            UsageType type, qint64 start) {
        const qint64 liveSec = start >= 1 && start < now ? now - start : 0;
        ProfileUsageGroup &group = groupFor(profileId);
        group.totalSeconds += liveSec;
        group.live = true;
        group.liveStarts.append(start);
        allStarts.append(start);
        dayTotal += liveSec;
        if (UsageItem *item = findItem(group, appId, type)) {
            item->seconds += liveSec;
            item->live = true;
            item->liveStart = start;
        } else {
            group.items.append({appId, name, type, liveSec, true, start});
        }
    };
    if (focusOpen)
        addLiveUsage(focus.profileId, focus.appId, focus.appName, focus.type, focus.startedAt);
    for (const LiveSystemUsage &run : runs)
        addLiveUsage(QString(), run.bundleId, run.appName, UsageType::App, run.startedAt);

    m_usageTotal->setText(formatDuration(dayTotal) + tr(" active"));
    m_usageTotal->setProperty("baseSeconds", dayTotal - liveSeconds(allStarts, now));
    m_usageTotal->setProperty("liveStarts", toVariant(allStarts));
    m_usageTotal->show();

    QList<ProfileUsageGroup> sorted = groups.values();
    std::sort(sorted.begin(), sorted.end(),
              [](const ProfileUsageGroup &a, const ProfileUsageGroup &b) {
                  return a.totalSeconds > b.totalSeconds;
              });
    QList<QWidget *> order;
    for (ProfileUsageGroup &group : sorted) {
        const QString headerKey = QLatin1String("header\x1f") + group.profileId;
        QWidget *header = old.take(headerKey);
        if (!header)
            header = buildUsageHeader(headerKey);
        setStyleSheetIfChanged(
            part<QWidget>(header, "usageDot"),
            QStringLiteral("background: %1; border-radius: %2px;").arg(group.color.name()).arg(5));
        setLabelText(part<QLabel>(header, "usageGroupName"), group.name);
        auto *total = header->property("totalLabel").value<QLabel *>();
        setLabelText(total, formatDuration(group.totalSeconds));
        setStyleName(total, group.live ? QStringLiteral("activeProfileTime")
                                       : QStringLiteral("usageGroupTime"));
        setLiveParts(total, group.live, group.totalSeconds - liveSeconds(group.liveStarts, now),
                     group.liveStarts);
        order.append(header);

        std::sort(group.items.begin(), group.items.end(),
                  [](const UsageItem &a, const UsageItem &b) { return a.seconds > b.seconds; });
        for (const UsageItem &item : std::as_const(group.items)) {
            const QString rowKey = QStringLiteral("row\x1f%1\x1f%2\x1f%3")
                                       .arg(group.profileId, item.appId)
                                       .arg(int(item.type));
            QWidget *row = old.take(rowKey);
            if (!row)
                row = buildUsageRow(rowKey);
            setLabelText(part<QLabel>(row, "usageIcon"), typeIcon(item.type));
            auto *appName = part<QLabel>(row, "usageName");
            setLabelText(appName, item.appName);
            setStyleProperty(appName, "live", item.live);
            auto *duration = row->property("durationLabel").value<QLabel *>();
            setLabelText(duration, formatDuration(item.seconds));
            setStyleName(duration, item.live ? QStringLiteral("activeItemTime")
                                             : QStringLiteral("usageItemTime"));
            setLiveParts(duration, item.live, item.seconds - liveSeconds({item.liveStart}, now),
                         {item.liveStart});
            order.append(row);
        }
    }
    setListWidgets(m_usageListLayout, order);
}

QWidget *TimeTrackingPanel::buildUsageHeader(const QString &key)
{
    auto *header = new QWidget(m_usageList);
    header->setObjectName(QStringLiteral("usageHeader"));
    header->setProperty("listKey", key);
    header->setAttribute(Qt::WA_StyledBackground);
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(8, 6, 8, 6);
    headerLayout->setSpacing(8);
    auto *dot = new QWidget(header);
    dot->setObjectName(QStringLiteral("usageDot"));
    dot->setAttribute(Qt::WA_StyledBackground);
    dot->setFixedSize(10, 10);
    auto *name = namedLabel(QString(), "usageGroupName", header);
    name->setTextFormat(Qt::PlainText);
    // Named by whether it counts live; found again through this property.
    auto *total = namedLabel(QString(), "usageGroupTime", header);
    header->setProperty("totalLabel", QVariant::fromValue(total));
    headerLayout->addWidget(dot);
    headerLayout->addWidget(name, 1);
    headerLayout->addWidget(total);
    return header;
}

QWidget *TimeTrackingPanel::buildUsageRow(const QString &key)
{
    auto *row = new QWidget(m_usageList);
    row->setObjectName(QStringLiteral("usageRow"));
    row->setProperty("listKey", key);
    row->setAttribute(Qt::WA_StyledBackground);
    row->setFixedHeight(24);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(16, 0, 8, 0);
    rowLayout->setSpacing(6);
    auto *icon = new SignLabel(row);
    icon->setObjectName(QStringLiteral("usageIcon"));
    icon->setFixedWidth(16);
    auto *appName = namedLabel(QString(), "usageName", row);
    appName->setTextFormat(Qt::PlainText);
    appName->setMaximumWidth(160);
    auto *duration = namedLabel(QString(), "usageItemTime", row);
    duration->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->setProperty("durationLabel", QVariant::fromValue(duration));
    rowLayout->addWidget(icon);
    rowLayout->addWidget(appName, 1);
    rowLayout->addWidget(duration);
    return row;
}

void TimeTrackingPanel::updateUsageElapsed()
{
    const qint64 now = TimeClock::now();
    if (m_usageDate != QDateTime::fromSecsSinceEpoch(now).date())
        return;
    const auto labels = m_usageScroll->findChildren<QLabel *>();
    for (QLabel *label : labels) {
        const QString name = label->objectName();
        if (name != QLatin1String("activeItemTime") && name != QLatin1String("activeProfileTime"))
            continue;
        label->setText(formatDuration(label->property("baseSeconds").toLongLong() +
                                      liveSeconds(toStarts(label->property("liveStarts")), now)));
    }
    const QVariant starts = m_usageTotal->property("liveStarts");
    if (starts.isValid())
        m_usageTotal->setText(formatDuration(m_usageTotal->property("baseSeconds").toLongLong() +
                                             liveSeconds(toStarts(starts), now)) +
                              tr(" active"));
}
