#include "Ids.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUuid>

namespace Ids {

namespace {
QString randomHex8()
{
    return QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), 8, 16,
                                    QLatin1Char('0'));
}
} // namespace

QString newProfileId()
{
    return QUuid::createUuid().toString(QUuid::Id128).left(9).toLower();
}

QString newTabId()
{
    return QStringLiteral("tab_") + randomHex8();
}

QString newGroupId()
{
    return QStringLiteral("grp_") + randomHex8();
}

QString appIdForTime(qint64 msecsSinceEpoch)
{
    return QString::number(msecsSinceEpoch, 36);
}

bool isValidProfileId(const QString &id)
{
    // Anchored: "$" alone would also accept a trailing line feed.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9a-f]{9}")));
    return pattern.match(id).hasMatch();
}

bool isValidId(const QString &id)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_-]{1,64}")));
    return pattern.match(id).hasMatch();
}

} // namespace Ids
