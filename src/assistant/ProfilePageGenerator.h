#pragma once

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QObject>
#include <QString>
#include <QStringList>

#include "assistant/AssistantRecords.h"
#include "assistant/ClaudeStatus.h"
#include "assistant/SearchResult.h"
#include "core/AppInfo.h"
#include "core/Profile.h"

// The Drive folder that e-mail attachments are saved into; each field empty when not set.
struct DriveWorkspace
{
    QString accountEmail;
    QString folderId;
    QString folderName;
};

// Writes the generated pages of the assistant side into one folder that the web views serve on
// the local scheme: the profile home page ("profile-home.html", the settings page of one profile)
// here, the e-mail assistant page ("email-assistant.html") with the assistant.
//
// Every page is built whole from the arguments of the call and replaces its file atomically, so
// a view that loads it while it is written reads the old page or the new one, and a failed write
// leaves the old one. Texts taken from records are HTML-escaped in text and attributes; the page
// carries a Content-Security-Policy that runs only its own script (a fresh nonce per write), so
// markup smuggled into a record can neither run nor load anything. Values reach the page's script
// only through data attributes read by listeners the script attaches.
//
// Every profile's home view loads the same file. The generator remembers whose page the file
// holds (pageProfileId()), so that a home view that reloads later can tell it shows another
// profile's page and must have its own written first.
class ProfilePageGenerator : public QObject
{
    Q_OBJECT

public:
    // The profile colours, the same 20 in the same order as the profile dialog's.
    static const QList<QColor> PROFILE_COLORS;
    static constexpr const char *ProfilePageFile = "profile-home.html";
    static constexpr const char *AssistantPageFile = "email-assistant.html";

    explicit ProfilePageGenerator(QObject *parent = nullptr);

    // The folder "profile-pages" of the application data folder.
    QString htmlDir() const;
    // "tsrv://profile-pages/profile-home.html?v=<version>" and the same for the assistant page.
    QString profilePageUrl() const;
    QString assistantPageUrl() const;

    // Writes "profile-home.html" for `profile`. `usedColors` are the colour names of the other
    // profiles (either case); `allProfiles` gives the owners shown on the used swatches. When the
    // file still holds, as this generator's last write left it, the same page (nonce aside), it
    // is kept as it is.
    void generate(const Profile &profile, const QList<AppInfo> &apps, const QStringList &usedColors,
                  const QList<Profile> &allProfiles);
    QString buildSettingsSection(const Profile &profile, const QList<AppInfo> &apps,
                                 const QStringList &usedColors,
                                 const QList<Profile> &allProfiles) const;
    // The whole page text as generate() writes it, with `nonce` for its script.
    QString buildProfilePage(const Profile &profile, const QList<AppInfo> &apps,
                             const QStringList &usedColors, const QList<Profile> &allProfiles,
                             const QString &nonce) const;

    // The e-mail assistant page (ProfilePageGeneratorAssistant.cpp): the sign-in notice, the
    // set-up screen, or (signed in, Claude Code signed in) the digest, saved searches, tasks and
    // chat. Written atomically like the home page; a failed write keeps the old file.
    void generateAssistantPage(const QList<AssistantConnection> &connections,
                               const QList<AccountDigest> &digests, bool loggedIn,
                               ClaudeStatus status, const QList<Profile> &profiles,
                               const QSet<QString> &starred,
                               const QMap<QString, QString> &senderImportance,
                               const QList<SavedSearch> &searches,
                               const DriveWorkspace &workspace);
    // The whole page text as generateAssistantPage() writes it, with `nonce` for its scripts.
    QString buildAssistantPage(const QList<AssistantConnection> &connections,
                               const QList<AccountDigest> &digests, bool loggedIn,
                               ClaudeStatus status, const QList<Profile> &profiles,
                               const QSet<QString> &starred,
                               const QMap<QString, QString> &senderImportance,
                               const QList<SavedSearch> &searches,
                               const DriveWorkspace &workspace, const QString &nonce) const;
    QString buildAssistantSection(const QList<AssistantConnection> &connections,
                                  const QList<AccountDigest> &digests, bool loggedIn,
                                  ClaudeStatus status, const QList<Profile> &profiles,
                                  const QSet<QString> &starred,
                                  const QMap<QString, QString> &senderImportance,
                                  const DriveWorkspace &workspace) const;
    QString buildSearchResultsPanel(const SavedSearch &search) const;
    QString buildDigestCards(const QList<AccountDigest> &digests, const QSet<QString> &starred,
                             const QMap<QString, QString> &senderImportance) const;
    QString buildEmailRow(const DigestItem &item, const QString &rowId, const QString &dayKey,
                          bool starred, const QString &importance) const;
    QString assistantPageCss() const;
    // The page script: the digest and views part, the chat part and the tasks part, in this order.
    QString assistantPageJs() const;

    // A one-line script for the open assistant page: reads the page's file anew and, when both
    // it and the live page have an element `elementId`, copies that element's inner markup into
    // the live one, then runs `followUp`; a failed read writes `consoleTag` and the error to the
    // page's console. Nothing else of the page changes.
    QString inPlaceSwapJs(const QString &elementId, const QString &followUp,
                          const QString &consoleTag) const;

    // The bucket an item is shown in: "needs_reply", "high", "medium" or "low".
    static QString effectiveBucket(const DigestItem &item);
    // A mail's raw date text read as the digest reads it (comment cut, RFC 2822, the two
    // fallback forms, ISO 8601); invalid when none reads it.
    static QDateTime parseMailDate(const QString &date);
    // "yyyy-MM-dd" of the date in local time, or "unknown".
    static QString dayKey(const QString &date);
    // The sender shown in a row: the display name without its quotes, else the whole text.
    static QString displayName(const QString &from);
    // "N B", "N KB" or "N MB".
    static QString sizeText(qint64 bytes);

    // The id of the profile whose page "profile-home.html" holds since the last successful write
    // of this run; empty before the first one.
    QString pageProfileId() const { return m_pageProfileId; }

    // A one-line script that replaces the theme variables of an open generated page.
    QString themeUpdateJs() const;

    // The first palette colour named in `usedColors` neither in upper nor in lower case; the
    // first palette colour when all are used.
    static QColor nextAvailableColor(const QStringList &usedColors);

    // "&", "<", ">", '"' and "'" as entities: safe in text and in quoted attributes.
    static QString escapeHtml(const QString &text);
    // Up to two upper-cased first characters of the space-separated parts of `name`; "?" when it
    // has none.
    static QString initials(const QString &name);
    // The picture source of an avatar: an image data URL as it is, a stored picture file
    // re-encoded as a PNG data URL; empty when neither (the initials stand in).
    static QString avatarSource(const QString &avatar);
    // The data URL of an app icon (see the rules in the source); empty when none can be made.
    QString iconDataUrl(const QString &icon) const;

private:
    struct CachedIcon
    {
        qint64 size = -1;
        QDateTime modified;
        QString dataUrl;
    };
    QString ownerBadge(const Profile &owner) const;

    QString m_pageProfileId;
    // The page last written (without its nonce) and the file as that write left it.
    QString m_writtenBody;
    qint64 m_writtenSize = -1;
    QDateTime m_writtenModified;
    // Icon files by path and theme: a home page shows every app's icon on each showing, and
    // decoding and re-encoding them is most of a page's cost. A file changed since is read again.
    mutable QHash<QString, CachedIcon> m_iconCache;
};
