// What the assistant page's commands do in the window: the digest rows' actions, the mail
// and calendar windows, the tasks view and the meeting alarm's lead times, the New Search
// dialog's Gmail search, the set-up wizard's account connection and the Drive picker.
#include "window/parts/PagesPart.h"

#include <QDate>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "account/AccountManager.h"
#include "assistant/AssistantManager.h"
#include "assistant/EmailActionTracker.h"
#include "browser/BrowserManager.h"
#include "assistant/EmailSearchService.h"
#include "browser/BrowserWidget.h"
#include "core/PageScript.h"
#include "core/ProfileManager.h"
#include "google/CalendarService.h"
#include "google/DriveManager.h"
#include "google/GoogleApi.h"
#include "google/MeetingAlarm.h"
#include "google/TaskTemplateService.h"
#include "window/WindowContext.h"

namespace {

const QString AssistantSettingsPath = QStringLiteral("/api/assistant/settings");
const QString SearchLabel = QStringLiteral("Tessaravine/Search Results");

// The positive whole numbers of a JSON array, in order (anything else counts as 0 and is left
// out).
QList<int> positiveMinutes(const QJsonArray &array)
{
    QList<int> kept;
    for (const QJsonValue &value : array) {
        const int minutes = value.toInt(0);
        if (minutes > 0)
            kept.append(minutes);
    }
    return kept;
}

// The Gmail web client, whose "/mail/u/0/" is the profile's first signed-in Google account.
const QString GmailWebBase = QStringLiteral("https://mail.google.com/mail/u/0/");

// A link from the page may come from an e-mail: only a web address with a host opens a tab.
bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

// Only Google Calendar itself opens in a calendar window (with the profile's sign-ins).
bool isCalendarAddress(const QUrl &url)
{
    if (!url.isValid() || url.scheme().toLower() != QLatin1String("https") ||
        !url.userInfo().isEmpty())
        return false;
    const QString host = url.host().toLower();
    if (host == QLatin1String("calendar.google.com"))
        return true;
    const QString path = url.path();
    return host == QLatin1String("www.google.com") &&
           (path == QLatin1String("/calendar") || path.startsWith(QLatin1String("/calendar/")));
}

// The first connection of `email` (in any case), one with Drive access when `withDrive`; null
// when there is none.
const AssistantConnection *findConnection(const QList<AssistantConnection> &connections,
                                          const QString &email, bool withDrive = false)
{
    for (const AssistantConnection &connection : connections) {
        if ((!withDrive || connection.hasDrive) &&
            connection.providerEmail.compare(email, Qt::CaseInsensitive) == 0)
            return &connection;
    }
    return nullptr;
}

} // namespace

// ---- wiring -----------------------------------------------------------------------------------

void PagesPart::connectDigestActions()
{
    // The home views' rows, with the view's profile id first.
    connect(stores().browsers, &BrowserManager::digestOpenUrlRequested, this,
            &PagesPart::onDigestOpenUrl);
    connect(stores().browsers, &BrowserManager::digestDeleteRequested, this,
            &PagesPart::onDigestDelete);
    connect(stores().browsers, &BrowserManager::digestMarkReadRequested, this,
            &PagesPart::onDigestMarkRead);
    connect(stores().browsers, &BrowserManager::digestStarRequested, this,
            &PagesPart::onDigestStar);
    connect(stores().browsers, &BrowserManager::digestSenderImportance, this,
            &PagesPart::onDigestSenderImportance);
    connect(stores().browsers, &BrowserManager::digestBucketChangeRequested, this,
            &PagesPart::onDigestBucketChange);
}

void PagesPart::connectAssistantPageActions(BrowserWidget *view)
{
    // The assistant page's rows: no profile of their own; its links open in the current one.
    connect(view, &BrowserWidget::digestOpenUrlRequested, this,
            [this](const QString &url) { onDigestOpenUrl(m_window.currentProfileId(), url); });
    connect(view, &BrowserWidget::digestDeleteRequested, this,
            [this](const QString &email, const QString &id) { onDigestDelete({}, email, id); });
    connect(view, &BrowserWidget::digestMarkReadRequested, this,
            [this](const QString &email, const QString &id) { onDigestMarkRead({}, email, id); });
    connect(view, &BrowserWidget::digestStarRequested, this,
            [this](const QString &id) { onDigestStar({}, id); });
    connect(view, &BrowserWidget::digestSenderImportance, this,
            [this](const QString &sender, const QString &importance) {
                onDigestSenderImportance({}, sender, importance);
            });
    connect(
        view, &BrowserWidget::digestBucketChanged, this,
        [this](const QString &id, const QString &bucket) { onDigestBucketChange({}, id, bucket); });
    connect(view, &BrowserWidget::openEmailRequested, this, &PagesPart::onOpenEmailRequested);
    connect(view, &BrowserWidget::openCalendarUrlRequested, this, &PagesPart::onOpenCalendarUrl);
    connect(view, &BrowserWidget::taskSaveRequested, this, &PagesPart::onTaskSaveRequested);
    connect(view, &BrowserWidget::taskDeleteRequested, m_window.taskTemplateService(),
            &TaskTemplateService::deleteTemplate);
    connect(view, &BrowserWidget::taskRescheduleRequested, this,
            [this] { m_window.onTaskRescheduleRequested(); });
    connect(view, &BrowserWidget::alarmSettingsChanged, this, &PagesPart::onAlarmSettingsChanged);
    connect(view, &BrowserWidget::emailSearchRequested, this, &PagesPart::onEmailSearchRequested);
    connect(view, &BrowserWidget::setupConnectGmailRequested, this,
            &PagesPart::onSetupConnectGmail);
    connect(view, &BrowserWidget::drivePickerListRequested, this, &PagesPart::onDrivePickerList);
    connect(view, &BrowserWidget::drivePickerCreateRequested, this,
            &PagesPart::onDrivePickerCreate);
    connect(view, &BrowserWidget::drivePickerSelectRequested, this,
            &PagesPart::onDrivePickerSelect);
    connect(view, &BrowserWidget::drivePickerClearRequested, this, &PagesPart::onDrivePickerClear);
    connect(view, &BrowserWidget::driveSaveAttachmentRequested, this,
            &PagesPart::onDriveSaveAttachment);
    connectDriveAnswers(view);
    // The tasks view follows the templates and the calendar while the view exists.
    connect(m_window.taskTemplateService(), &TaskTemplateService::templatesChanged, this,
            &PagesPart::injectTaskTemplates);
    connect(m_window.calendarService(), &CalendarService::eventsUpdated, this,
            &PagesPart::injectTaskTemplates);
}

void PagesPart::pushAssistantPageState()
{
    injectTaskTemplates();
    fetchAlarmSettings();
}

// ---- tasks --------------------------------------------------------------------------------------

void PagesPart::injectTaskTemplates()
{
    if (!m_assistantView)
        return;
    QJsonArray templates;
    for (const TaskTemplate &task : m_window.taskTemplateService()->templates())
        templates.append(task.toCacheJson());

    QJsonArray events;
    const QDate today = QDate::currentDate();
    for (const CalendarEvent &event : m_window.calendarService()->upcomingEvents()) {
        const QDateTime start = event.start.toLocalTime();
        if (start.date() != today)
            continue;
        const QDateTime end = event.end.toLocalTime();
        events.append(QJsonObject{
            {QStringLiteral("id"), event.id},
            {QStringLiteral("summary"), event.summary},
            {QStringLiteral("startTime"), start.toString(QStringLiteral("HH:mm"))},
            {QStringLiteral("endTime"),
             end.isValid() ? end.toString(QStringLiteral("HH:mm")) : QString()},
            {QStringLiteral("htmlLink"), event.htmlLink},
            {QStringLiteral("meetLink"), event.meetLink},
        });
    }

    m_assistantView->executeJavaScript(
        PageScript::guardedCall(QStringLiteral("__loadTaskTemplates"),
                                {PageScript::jsonArg(templates)}) +
        QLatin1Char(';') +
        PageScript::guardedCall(QStringLiteral("__loadTodayEvents"),
                                {PageScript::jsonArg(events)}) +
        QStringLiteral(";window.__defaultCalendarAccount = ") +
        PageScript::singleQuoted(m_window.taskTemplateService()->defaultCalendarAccount()) +
        QLatin1Char(';'));
}

void PagesPart::onTaskSaveRequested(const QString &json)
{
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8());
    if (!doc.isObject())
        return;
    m_window.taskTemplateService()->saveTemplate(TaskTemplate::fromJson(doc.object()));
}

// ---- alarm lead times ---------------------------------------------------------------------------

QNetworkRequest PagesPart::assistantSettingsRequest() const
{
    QNetworkRequest request(
        GoogleApi::withPath(m_window.accountManager()->apiBaseUrl(), AssistantSettingsPath));
    m_window.accountManager()->addAuthHeader(request);
    return request;
}

QNetworkAccessManager *PagesPart::settingsNetwork()
{
    // One manager for the settings requests, as long as the window: each request is bounded.
    if (!m_settingsNetwork)
        m_settingsNetwork = new QNetworkAccessManager(this);
    return m_settingsNetwork;
}

void PagesPart::fetchAlarmSettings()
{
    GoogleApi::send(settingsNetwork(), assistantSettingsRequest(), "GET", QByteArray(), this,
                    [this](const GoogleApi::Reply &reply) {
                        if (!reply.ok())
                            return;
                        const QJsonArray all = QJsonDocument::fromJson(reply.body)
                                                   .object()
                                                   .value(QLatin1String("alarmMinutes"))
                                                   .toArray();
                        const QList<int> kept = positiveMinutes(all);
                        if (kept.isEmpty())
                            return;
                        m_window.meetingAlarm()->setAlarmMinutes(kept);
                        if (m_assistantView)
                            m_assistantView->executeJavaScript(PageScript::guardedCall(
                                QStringLiteral("__loadAlarmSettings"), {PageScript::jsonArg(all)}));
                    });
}

void PagesPart::saveAlarmSettings(const QList<int> &minutes)
{
    QJsonArray array;
    for (int value : minutes)
        array.append(value);
    QNetworkRequest request = assistantSettingsRequest();
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    // Only the one key: the server keeps the other settings as they are.
    const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("alarmMinutes"), array}})
                                .toJson(QJsonDocument::Indented);
    GoogleApi::send(
        settingsNetwork(), request, "PUT", body, this, [](const GoogleApi::Reply &reply) {
            if (!reply.ok())
                qWarning().noquote() << "[AlarmSettings] Save failed:" << reply.errorText;
        });
}

void PagesPart::onAlarmSettingsChanged(const QString &json)
{
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8());
    if (!doc.isArray())
        return;
    const QList<int> kept = positiveMinutes(doc.array());
    if (kept.isEmpty())
        return;
    m_window.meetingAlarm()->setAlarmMinutes(kept);
    saveAlarmSettings(kept);
}

// ---- the New Search dialog's Gmail search -------------------------------------------------------

QString PagesPart::emailSearchQuery(const QString &query, const QString &from, const QString &to)
{
    const QString pageFormat = QStringLiteral("yyyy-MM-dd");
    const QString gmailFormat = QStringLiteral("yyyy/MM/dd");
    QString text = query;
    const QDate after = QDate::fromString(from.trimmed(), pageFormat);
    if (after.isValid())
        text += QStringLiteral(" after:") + after.toString(gmailFormat);
    // Gmail's "before:" leaves its own day out: the day after keeps the last day in.
    const QDate until = QDate::fromString(to.trimmed(), pageFormat);
    if (until.isValid())
        text += QStringLiteral(" before:") + until.addDays(1).toString(gmailFormat);
    return text;
}

void PagesPart::onEmailSearchRequested(const QString &query, const QString &from, const QString &to)
{
    const QString trimmed = query.trimmed();
    if (trimmed.isEmpty())
        return;
    QString account;
    for (const AssistantConnection &connection : m_window.assistantManager()->connections()) {
        if (connection.provider == QLatin1String("google")) {
            account = connection.providerEmail;
            break;
        }
    }
    if (account.isEmpty()) {
        qInfo("[EmailSearch] no connected Gmail account; the search is not queued");
        m_window.sendChatResponse(QStringLiteral("error"),
                                  QStringLiteral("Search failed: no connected Gmail account."));
        return;
    }
    m_window.emailSearchService()->enqueueSearch(account, emailSearchQuery(trimmed, from, to),
                                                 trimmed, SearchLabel, QStringList());
}

// ---- digest rows ----------------------------------------------------------------------------

void PagesPart::onDigestDelete(const QString &, const QString &providerEmail,
                               const QString &messageId)
{
    m_window.assistantManager()->trashEmail(providerEmail, messageId);
}

void PagesPart::onDigestMarkRead(const QString &, const QString &providerEmail,
                                 const QString &messageId)
{
    m_window.assistantManager()->markEmailRead(providerEmail, messageId);
}

void PagesPart::onDigestStar(const QString &, const QString &messageId)
{
    m_window.assistantManager()->toggleStar(messageId);
}

void PagesPart::onDigestSenderImportance(const QString &, const QString &senderEmail,
                                         const QString &importance)
{
    m_window.assistantManager()->setSenderImportance(senderEmail, importance);
}

void PagesPart::onDigestBucketChange(const QString &, const QString &messageId,
                                     const QString &bucket)
{
    m_window.assistantManager()->setUserBucket(messageId, bucket);
}

void PagesPart::onDigestOpenUrl(const QString &profileId, const QString &url)
{
    if (profileId.isEmpty() || url.isEmpty())
        return;
    const QUrl address(url, QUrl::StrictMode);
    if (!isWebAddress(address)) {
        qWarning("[Assistant] not opening a link from the page: not a web address (scheme \"%s\")",
                 qPrintable(address.scheme().left(20)));
        return;
    }
    m_window.createTab(profileId, address.toString(QUrl::FullyEncoded));
}

// ---- the mail and calendar windows ------------------------------------------------------------

QString PagesPart::profileForAccount(const QString &email) const
{
    const AssistantConnection *connection =
        findConnection(m_window.assistantManager()->connections(), email);
    return connection && !connection->profileId.isEmpty() ? connection->profileId
                                                          : m_window.currentProfileId();
}

QString PagesPart::emailWindowUrl(const QString &providerEmail, const QString &id)
{
    // "/mail/u/0/" is the profile's first Google sign-in; "authuser" picks the message's own.
    const QByteArray email = QUrl::toPercentEncoding(providerEmail);
    const QByteArray fragment = QUrl::toPercentEncoding(id);
    return GmailWebBase + QStringLiteral("?authuser=") + QString::fromLatin1(email) +
           QStringLiteral("#inbox/") + QString::fromLatin1(fragment);
}

QWidget *PagesPart::openPageWindow(const QString &title, const QString &profileId, int width,
                                   int height, const QString &url)
{
    // Owned by the main window, which deletes it with the other views at quit.
    auto *window = new QWidget(chrome().window, Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(title);
    window->resize(width, height);
    window->move(chrome().window->geometry().center() - QPoint((width - 1) / 2, (height - 1) / 2));
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    // Keyed by the profile: the page runs with that profile's cookies and sign-ins.
    auto *view = new BrowserWidget(profileId, window);
    layout->addWidget(view);
    connect(view, &BrowserWidget::popupRequested, window,
            [](const QString &popup) { BrowserWidget::openExternally(QUrl(popup)); });
    view->loadUrl(url);
    window->show();
    return window;
}

void PagesPart::onOpenEmailRequested(const QString &providerEmail, const QString &messageId)
{
    const QString profileId = profileForAccount(providerEmail);
    QString threadId;
    if (const DigestItem *item = findDigestItemInOrder(messageId))
        threadId = item->threadId;
    const QString url = emailWindowUrl(providerEmail, threadId.isEmpty() ? messageId : threadId);
    qDebug("[Assistant] Opening email in profile %s : %s", qPrintable(profileId), qPrintable(url));
    m_window.emailActionTracker()->recordEmailOpened(providerEmail, messageId, threadId);
    QWidget *window = openPageWindow(QStringLiteral("Email - ") + providerEmail, profileId,
                                     EmailWindowWidth, EmailWindowHeight, url);
    window->setObjectName(QStringLiteral("assistantEmailWindow"));
    QPointer<EmailActionTracker> tracker = m_window.emailActionTracker();
    connect(window, &QObject::destroyed, this, [tracker, providerEmail, messageId, threadId] {
        if (tracker)
            tracker->onEmailPopupClosed(providerEmail, messageId, threadId);
    });
    window->raise();
    window->activateWindow();
}

void PagesPart::onOpenCalendarUrl(const QString &url, const QString &accountEmail)
{
    const QUrl address(url, QUrl::StrictMode);
    if (!isCalendarAddress(address)) {
        qWarning("[Assistant] not opening a calendar window: not a Google Calendar address");
        return;
    }
    const QString profileId = profileForAccount(accountEmail);
    qDebug("[Assistant] Opening calendar URL in popup: %s profile: %s",
           qPrintable(address.toString(QUrl::FullyEncoded)), qPrintable(profileId));
    QWidget *window =
        openPageWindow(QStringLiteral("Calendar - ") + accountEmail, profileId, CalendarWindowWidth,
                       CalendarWindowHeight, address.toString(QUrl::FullyEncoded));
    window->setObjectName(QStringLiteral("assistantCalendarWindow"));
}

const DigestItem *PagesPart::findDigestItemInOrder(const QString &messageId) const
{
    for (const AccountDigest &digest : m_window.assistantManager()->digests()) {
        for (const DigestItem &item : digest.items) {
            if (item.messageId == messageId)
                return &item;
        }
    }
    return nullptr;
}

// ---- account connection and the Drive picker ---------------------------------------------------

void PagesPart::onSetupConnectGmail()
{
    const QList<Profile> profiles = stores().profiles->getProfiles();
    if (profiles.isEmpty())
        return;
    // The same checks as a connection from the page: an id and the product sign-in.
    onProfileAssistantConnect(profiles.first().id);
}

QString PagesPart::driveAccountFor(const QList<AssistantConnection> &connections,
                                   const QString &accountEmail)
{
    // The page's account is trusted only as far as it names a connected account with Drive.
    if (!accountEmail.isEmpty()) {
        if (const AssistantConnection *named = findConnection(connections, accountEmail, true))
            return named->providerEmail;
    }
    for (const AssistantConnection &connection : connections) {
        if (connection.hasDrive && !connection.providerEmail.isEmpty())
            return connection.providerEmail;
    }
    return QString();
}

void PagesPart::onDrivePickerList(const QString &accountEmail, const QString &parentId)
{
    const QString account =
        driveAccountFor(m_window.assistantManager()->connections(), accountEmail);
    if (account.isEmpty()) {
        qWarning("[Drive] picker list: no account with Drive scope");
        return;
    }
    m_window.driveManager()->listFolders(account, parentId);
}

void PagesPart::onDrivePickerCreate(const QString &accountEmail, const QString &parentId,
                                    const QString &name)
{
    const QString account =
        driveAccountFor(m_window.assistantManager()->connections(), accountEmail);
    if (!account.isEmpty())
        m_window.driveManager()->createFolder(account, parentId, name);
}

void PagesPart::onDrivePickerSelect(const QString &accountEmail, const QString &folderId,
                                    const QString &folderName)
{
    const QString account =
        driveAccountFor(m_window.assistantManager()->connections(), accountEmail);
    if (!account.isEmpty())
        m_window.driveManager()->saveWorkspace(account, folderId, folderName);
}

void PagesPart::onDrivePickerClear()
{
    m_window.driveManager()->clearWorkspace();
}

void PagesPart::onDriveSaveAttachment(const QString &providerEmail, const QString &messageId,
                                      const QString &attachmentId, const QString &fileName,
                                      const QString &mimeType)
{
    // The mail is read with the named account's token: only an account of ours may be named.
    if (providerEmail.isEmpty() ||
        !findConnection(m_window.assistantManager()->connections(), providerEmail)) {
        qWarning("[Drive] attachment save refused: not a connected account");
        if (m_assistantView)
            m_assistantView->executeJavaScript(
                PageScript::guardedCall(QStringLiteral("__driveActionFailed"),
                                        {PageScript::singleQuoted(QStringLiteral(
                                            "Failed to download attachment from Gmail."))}));
        return;
    }
    m_window.driveManager()->saveAttachmentToWorkspace(providerEmail, messageId, attachmentId,
                                                       fileName, mimeType);
}

void PagesPart::connectDriveAnswers(BrowserWidget *view)
{
    // The error's log line is the Google wiring's, written whether or not the page exists.
    connect(m_window.driveManager(), &DriveManager::foldersListed, view,
            [view](const QString &parentId, const QList<DriveFolder> &folders) {
                QJsonArray list;
                for (const DriveFolder &folder : folders)
                    list.append(QJsonObject{{QStringLiteral("id"), folder.id},
                                            {QStringLiteral("name"), folder.name}});
                view->executeJavaScript(PageScript::guardedCall(
                    QStringLiteral("__driveRenderFolderList"),
                    {PageScript::singleQuoted(parentId), PageScript::jsonArg(list)}));
            });
    connect(m_window.driveManager(), &DriveManager::folderCreated, view,
            [view](const DriveFolder &folder) {
                view->executeJavaScript(PageScript::guardedCall(
                    QStringLiteral("__driveFolderCreated"),
                    {PageScript::singleQuoted(folder.id), PageScript::singleQuoted(folder.name),
                     PageScript::singleQuoted(folder.parentId)}));
            });
    connect(m_window.driveManager(), &DriveManager::attachmentSaved, view,
            [view](const QString &messageId, const QString &attachmentId,
                   const QString &driveFileId, const QString &fileName) {
                view->executeJavaScript(PageScript::guardedCall(
                    QStringLiteral("__attachmentSaved"),
                    {PageScript::singleQuoted(messageId), PageScript::singleQuoted(attachmentId),
                     PageScript::singleQuoted(driveFileId), PageScript::singleQuoted(fileName)}));
            });
    connect(m_window.driveManager(), &DriveManager::error, view, [view](const QString &message) {
        view->executeJavaScript(PageScript::guardedCall(QStringLiteral("__driveActionFailed"),
                                                        {PageScript::singleQuoted(message)}));
    });
}
