#include "NewWindowPolicy.h"

#include <QDebug>
#include <QWebEngineNewWindowRequest>

#include "browser/WebEngineContext.h"
#include "core/NavLog.h"

namespace NewWindowPolicy {

Decision decide(const QUrl &target, bool userInitiated, const QUrl &opener)
{
    const QString scheme = target.scheme().toLower();
    const bool web = (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
                     !target.host().isEmpty();
    const bool blank = target.isEmpty() || (scheme == QLatin1String("about") &&
                                            target.path() == QLatin1String("blank"));
    const QString local = WebEngineContext::localScheme();
    if (scheme == local) {
        const bool sameHost = opener.scheme().compare(local, Qt::CaseInsensitive) == 0 &&
                              !target.host().isEmpty() &&
                              target.host().compare(opener.host(), Qt::CaseInsensitive) == 0;
        if (!sameHost)
            return Decision::OtherLocalHost;
    } else if (!web && !blank) {
        return Decision::SchemeRefused;
    }
    return userInitiated ? Decision::Open : Decision::NotUserInitiated;
}

QString reason(Decision decision)
{
    switch (decision) {
    case Decision::Open:
        return QStringLiteral("allowed");
    case Decision::NotUserInitiated:
        return QStringLiteral("not opened by a click or key press");
    case Decision::SchemeRefused:
        return QStringLiteral("not a web address");
    case Decision::OtherLocalHost:
        return QStringLiteral("a local page that only its own host may open");
    }
    return QString();
}

bool allow(const QUrl &target, bool userInitiated, const QUrl &opener, const QString &who)
{
    const Decision decision = decide(target, userInitiated, opener);
    if (decision == Decision::Open)
        return true;
    qWarning().noquote() << QStringLiteral("[NewWindow] refused %1 from %2 (%3): %4")
                                .arg(target.isEmpty() ? QStringLiteral("a blank window")
                                                      : redactedUrl(target),
                                     opener.isEmpty() ? QStringLiteral("an unknown page")
                                                      : redactedUrl(opener),
                                     who, reason(decision));
    return false;
}

bool allow(const QWebEngineNewWindowRequest &request, const QUrl &opener, const QString &who)
{
    return allow(request.requestedUrl(), request.isUserInitiated(), opener, who);
}

} // namespace NewWindowPolicy
