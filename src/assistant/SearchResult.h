#pragma once

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

// One searched e-mail: its headers and body as fetched from Gmail, and the analyser's verdict.
struct SearchResult
{
    QString messageId;
    QString threadId;
    // Raw header values, except that line breaks became blanks (see headerValue).
    QString from;
    QString to;
    QString cc;
    QString subject;
    QString date; // the header text, never parsed
    QString snippet;
    // The plain-text body as EmailSearchService::extractBody gives it (at most 1,500 characters
    // and "...").
    QString body;
    QString relevanceNote;
    QString bucket;
    bool isRelevant = false;
    // The mailbox the message lives in. Filled by searches that span several accounts, so that
    // a result row acts on the right one; written to the file only when set.
    QString providerEmail;

    QJsonObject toJson() const;
    // Missing or mistyped members give empty texts and false; "isRelevant" only from JSON true.
    static SearchResult fromJson(const QJsonObject &object);

    // A header value as it may appear in a prompt: every line break becomes a blank, so a
    // crafted Subject or From cannot start a line of its own there.
    static QString headerValue(const QString &raw);
};

// One stored search: its parameters and the e-mails judged relevant.
struct SavedSearch
{
    QString id;            // a random UUID, 36 characters without braces
    QString providerEmail; // "all" for an agent search over every account
    QString query;
    QString criteria;
    QString labelName;
    QStringList bucketNames;
    QString savedAt; // UTC, yyyy-MM-ddTHH:mm:ssZ
    QList<SearchResult> results;

    QJsonObject toJson() const;
    static SavedSearch fromJson(const QJsonObject &object);
};

Q_DECLARE_METATYPE(SearchResult)
Q_DECLARE_METATYPE(QList<SearchResult>)
