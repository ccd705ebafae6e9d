#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include "bridge/TwModelInfo.h"

class QNetworkAccessManager;
class QNetworkReply;

// The Claude models a new bridge session may use: asked of the Claude service's models API with
// the sign-in token of the local Claude Code program, curated to the newest two of each family,
// cached in "tidewrangler/models-cache.json", with one built-in model when nothing better is
// known. The list is never empty.
//
// The token is read from "~/.claude/.credentials.json" for each refresh and goes only into the
// header of the one request, and only to the models host over https (plain http only to this
// computer, for tests); redirects must stay on that origin. It is never stored, logged or cached.
// The host is https://api.anthropic.com unless TSV_CLAUDE_API_BASE_URL names another.
class TwModelCatalog : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *BaseUrlEnv = "TSV_CLAUDE_API_BASE_URL";
    static constexpr qint64 MaxReplyBytes = 4 * 1024 * 1024;
    static constexpr qint64 MaxCredentialsBytes = 1024 * 1024;
    static constexpr qint64 MaxCacheBytes = 4 * 1024 * 1024;

    explicit TwModelCatalog(QObject *parent = nullptr);

    // Starts one fetch unless one is in flight; the result arrives through catalogUpdated.
    void refresh();
    const QList<TwModelInfo> &models() const { return m_models; }
    bool isFetching() const { return m_fetching; }

    QList<TwModelInfo> loadCache() const;
    void saveCache(const QList<TwModelInfo> &models);
    QString cacheFilePath() const;
    static QList<TwModelInfo> fallbackModels();
    static QString readOAuthToken();
    static QList<TwModelInfo> parseAndCurate(const QByteArray &body);
    // The models API's origin, or an empty URL (with the reason) when the setting is unusable.
    static QUrl apiBase(QString *reason = nullptr);

Q_SIGNALS:
    void catalogUpdated(const QList<TwModelInfo> &models);

private Q_SLOTS:
    void onReplyFinished();

private:
    QNetworkAccessManager *m_network = nullptr;
    QPointer<QNetworkReply> m_reply;
    QList<TwModelInfo> m_models;
    bool m_fetching = false;
    bool m_replyTooLarge = false;
};
