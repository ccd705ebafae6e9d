// The page-bridge dispatch of BrowserWidget: one page command becomes one signal.
#include "BrowserWidget.h"

#include <QDebug>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <functional>
#include <limits>

#include "browser/PageFileName.h"
#include "browser/WebEngineContext.h"
#include "core/NavLog.h"

namespace {

// Who may send a command.
enum class Trust {
    AnyPage,      // any document of the view
    ProfilePages, // only the generated profile-home and assistant pages
    Tidewrangler, // only the generated bridge pages
};

using Handler = std::function<void(BrowserWidget *, const QStringList &)>;

struct Command
{
    Trust trust;
    Handler handler;
};

QJsonObject objectArg(const QString &text)
{
    const QJsonDocument doc = QJsonDocument::fromJson(text.trimmed().toUtf8());
    return doc.isObject() ? doc.object() : QJsonObject();
}

bool isObjectArg(const QString &text)
{
    return QJsonDocument::fromJson(text.trimmed().toUtf8()).isObject();
}

QString textOf(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble() || value.isBool())
        return value.toVariant().toString();
    return {};
}

QStringList textList(const QJsonValue &value)
{
    QStringList out;
    const QJsonArray array = value.toArray();
    for (const QJsonValue &v : array) {
        if (v.isString() || v.isDouble() || v.isBool())
            out << textOf(v);
    }
    return out;
}

qint64 truncatedInt64(const QJsonValue &value)
{
    const double d = value.toDouble(0.0);
    if (std::isnan(d))
        return 0;
    // Converting an out-of-range double is undefined: clamp first.
    if (d >= 9223372036854775807.0)
        return std::numeric_limits<qint64>::max();
    if (d <= -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return qint64(d);
}

#define SIG0(sig)                                                                                  \
    [](BrowserWidget *w, const QStringList &) {                                                    \
        emit w->sig();                                                                             \
    }
#define SIG1(sig)                                                                                  \
    [](BrowserWidget *w, const QStringList &a) {                                                   \
        emit w->sig(a.value(0));                                                                   \
    }
#define SIG2(sig)                                                                                  \
    [](BrowserWidget *w, const QStringList &a) {                                                   \
        emit w->sig(a.value(0), a.value(1));                                                       \
    }
#define SIG3(sig)                                                                                  \
    [](BrowserWidget *w, const QStringList &a) {                                                   \
        emit w->sig(a.value(0), a.value(1), a.value(2));                                           \
    }

// Commands whose first argument is trimmed and which are dropped when it is then empty.
Handler trimmedNonEmpty(void (BrowserWidget::*sig)(const QString &))
{
    return [sig](BrowserWidget *w, const QStringList &a) {
        const QString v = a.value(0).trimmed();
        if (!v.isEmpty())
            emit(w->*sig)(v);
    };
}

const QHash<QString, Command> &commands()
{
    static const QHash<QString, Command> table = {
        // Assistant page and profile home page
        {"ASSISTANT_OAUTH_SUCCESS",
         {Trust::AnyPage,
          [](BrowserWidget *w, const QStringList &) {
              emit w->assistantOAuthResult(true);
          }}},
        {"ASSISTANT_OAUTH_FAILED",
         {Trust::AnyPage,
          [](BrowserWidget *w, const QStringList &) {
              emit w->assistantOAuthResult(false);
          }}},
        {"ASSISTANT_CHAT",
         {Trust::ProfilePages,
          [](BrowserWidget *w, const QStringList &a) {
              if (!isObjectArg(a.value(0)))
                  return;
              const QJsonObject o = objectArg(a.value(0));
              emit w->assistantChatSubmitted(
                  textOf(o.value("message")), textList(o.value("selectedIds")),
                  textList(o.value("images")), textOf(o.value("activeSearchId")));
          }}},
        {"AGENT_SEARCH_START",
         {Trust::ProfilePages,
          [](BrowserWidget *w, const QStringList &a) {
              emit w->agentSearchStartRequested(a.value(0), a.value(1), a.value(2), a.value(3),
                                                a.value(4), a.value(5));
          }}},
        {"AGENT_SEARCH_REPLY",
         {Trust::ProfilePages,
          [](BrowserWidget *w, const QStringList &a) {
              if (!a.value(0).isEmpty())
                  emit w->agentSearchReplyReceived(a.value(0));
          }}},
        {"AGENT_SEARCH_EXECUTE", {Trust::ProfilePages, SIG0(agentSearchExecuteRequested)}},
        {"ASSISTANT_CONNECT_PROFILE",
         {Trust::ProfilePages, SIG1(assistantConnectProfileRequested)}},
        {"ASSISTANT_DISCONNECT", {Trust::ProfilePages, SIG1(assistantDisconnectRequested)}},
        {"ASSISTANT_REFRESH", {Trust::ProfilePages, SIG0(assistantRefreshRequested)}},
        {"SETUP_CONNECT_GMAIL", {Trust::ProfilePages, SIG0(setupConnectGmailRequested)}},
        {"DRIVE_PICKER_LIST", {Trust::ProfilePages, SIG2(drivePickerListRequested)}},
        {"DRIVE_PICKER_CREATE", {Trust::ProfilePages, SIG3(drivePickerCreateRequested)}},
        {"DRIVE_PICKER_SELECT", {Trust::ProfilePages, SIG3(drivePickerSelectRequested)}},
        {"DRIVE_PICKER_CLEAR", {Trust::ProfilePages, SIG0(drivePickerClearRequested)}},
        {"DRIVE_SAVE_ATTACHMENT",
         {Trust::ProfilePages,
          [](BrowserWidget *w, const QStringList &a) {
              emit w->driveSaveAttachmentRequested(a.value(0), a.value(1), a.value(2), a.value(3),
                                                   a.value(4));
          }}},
        {"CLAUDE_INSTALL", {Trust::ProfilePages, SIG0(claudeInstallRequested)}},
        {"CLAUDE_LOGIN", {Trust::ProfilePages, SIG0(claudeLoginRequested)}},
        {"DIGEST_OPEN_URL", {Trust::ProfilePages, SIG1(digestOpenUrlRequested)}},
        {"DIGEST_DELETE", {Trust::ProfilePages, SIG2(digestDeleteRequested)}},
        {"DIGEST_MARK_READ", {Trust::ProfilePages, SIG2(digestMarkReadRequested)}},
        {"DIGEST_STAR", {Trust::ProfilePages, SIG1(digestStarRequested)}},
        {"DIGEST_SENDER", {Trust::ProfilePages, SIG2(digestSenderImportance)}},
        {"DIGEST_BUCKET", {Trust::ProfilePages, SIG2(digestBucketChanged)}},
        {"OPEN_EMAIL", {Trust::ProfilePages, SIG2(openEmailRequested)}},
        {"OPEN_CALENDAR_URL", {Trust::ProfilePages, SIG2(openCalendarUrlRequested)}},
        {"ACTIVE_TAB", {Trust::ProfilePages, SIG1(activeTabChanged)}},
        {"ONBOARDING_DISMISSED", {Trust::ProfilePages, SIG0(onboardingDismissed)}},
        {"RERUN_SEARCH", {Trust::ProfilePages, SIG1(rerunSearchRequested)}},
        {"DELETE_SEARCH", {Trust::ProfilePages, SIG1(deleteSearchRequested)}},
        {"TASK_SAVE", {Trust::ProfilePages, SIG1(taskSaveRequested)}},
        {"TASK_DELETE", {Trust::ProfilePages, SIG1(taskDeleteRequested)}},
        {"TASK_RESCHEDULE", {Trust::ProfilePages, SIG0(taskRescheduleRequested)}},
        {"ALARM_SETTINGS", {Trust::ProfilePages, SIG1(alarmSettingsChanged)}},
        {"EMAIL_SEARCH", {Trust::ProfilePages, SIG3(emailSearchRequested)}},
        {"PROFILE_NAME", {Trust::ProfilePages, SIG1(profileNameChanged)}},
        {"PROFILE_COLOR", {Trust::ProfilePages, SIG1(profileColorChanged)}},
        {"PROFILE_EMAIL", {Trust::ProfilePages, SIG1(profileEmailChanged)}},
        {"PROFILE_DELETE", {Trust::ProfilePages, SIG0(profileDeleteRequested)}},
        {"PROFILE_APP_REORDER",
         {Trust::ProfilePages,
          [](BrowserWidget *w, const QStringList &a) {
              const QJsonDocument doc = QJsonDocument::fromJson(a.value(0).trimmed().toUtf8());
              if (!doc.isArray()) {
                  qDebug() << "[BrowserWidget] PROFILE_APP_REORDER without a JSON array dropped";
                  return;
              }
              emit w->profileAppReorderRequested(textList(doc.array()));
          }}},

        // Bridge pages
        {"TW_OPEN_SESSION", {Trust::Tidewrangler, trimmedNonEmpty(&BrowserWidget::twOpenSession)}},
        {"TW_CONFIG", {Trust::Tidewrangler, trimmedNonEmpty(&BrowserWidget::twConfigSaved)}},
        {"TW_OPEN_EXTERNAL",
         {Trust::Tidewrangler, trimmedNonEmpty(&BrowserWidget::twOpenExternal)}},
        {"TW_SESSION_RENAMED",
         {Trust::Tidewrangler,
          [](BrowserWidget *w, const QStringList &a) {
              const QString id = a.value(0).trimmed();
              const QString name = a.value(1).trimmed();
              if (!id.isEmpty() && !name.isEmpty())
                  emit w->twSessionRenamed(id, name);
          }}},
        {"TW_NEW_SESSION", {Trust::Tidewrangler, SIG1(twNewSession)}},
        {"TW_GO_HOME", {Trust::Tidewrangler, SIG0(twGoHome)}},
        {"TW_PICK_ANDROID_ROOT", {Trust::Tidewrangler, SIG0(twPickAndroidRoot)}},
        {"TW_PENDING_PERMISSION",
         {Trust::Tidewrangler,
          [](BrowserWidget *w, const QStringList &a) {
              emit w->twPendingPermissionChanged(a.value(0) == QLatin1String("true"));
          }}},
        {"TW_CONNECTION_STATUS",
         {Trust::Tidewrangler,
          [](BrowserWidget *w, const QStringList &a) {
              emit w->twConnectionStatusChanged(a.value(0) == QLatin1String("true"));
          }}},

        // Field assist and activity, from any document of the view
        {"FIELD_FOCUSED", {Trust::AnyPage, SIG1(fieldFocused)}},
        {"FIELD_BLURRED", {Trust::AnyPage, SIG0(fieldBlurred)}},
        {"FIELD_RECT", {Trust::AnyPage, SIG1(fieldRectChanged)}},
        {"FIELD_HISTORY", {Trust::AnyPage, SIG1(fieldHistorySubmitted)}},
        {"ACTIVITY",
         {Trust::AnyPage,
          [](BrowserWidget *w, const QStringList &a) {
              if (!isObjectArg(a.value(0)))
                  return;
              const QJsonObject o = objectArg(a.value(0));
              const QJsonValue playing = o.value("mediaPlaying");
              emit w->activityProbeResult(truncatedInt64(o.value("idleMs")),
                                          playing.isBool() && playing.toBool());
          }}},
    };
    return table;
}

#undef SIG0
#undef SIG1
#undef SIG2
#undef SIG3

} // namespace

void BrowserWidget::dropCommand(const QString &method, const QUrl &sender, const char *reason) const
{
    qWarning().noquote() << QStringLiteral("[BrowserWidget] dropped %1 from %2 (%3): %4")
                                .arg(method.left(64),
                                     sender.isEmpty() ? QStringLiteral("an unknown page")
                                                      : redactedUrl(sender),
                                     logName(), QString::fromLatin1(reason));
}

void BrowserWidget::onBridgeInvoke(const QString &method, const QStringList &args,
                                   const QUrl &sender, bool fromMainFrame)
{
    // Commands with rules beyond "who may send it" first.
    if (method == QLatin1String("FIELD_VAULT_CLICK")) {
        if (!fromMainFrame) {
            navLog(QStringLiteral("FIELD_VAULT_CLICK: [%1] ignored from a non-main frame")
                       .arg(m_profileId));
            return;
        }
        // Any script of the page can send this; a vault click is taken only from the pointer
        // (see eventFilter).
        dropCommand(method, sender, "vault clicks come from the pointer only");
        return;
    }
    if (method == QLatin1String("FIELD_BLURRED")) {
        // The page took the buttons down with the focus; a click reported later is not one.
        m_lastPassButtonShown = false;
        m_bitwardenButtonShown = false;
    }
    if (method == QLatin1String("LP_FILL_RESULT")) {
        const QString result = args.value(0);
        if (result != QLatin1String("filled") && result != QLatin1String("no-fields"))
            return;
        navLog(QStringLiteral("LP_FILL_RESULT: [%1] %2").arg(m_profileId, result));
        emit lastPassFillResult(result);
        return;
    }
    if (method.startsWith(QLatin1String("CAPTURE_"))) {
        QString key;
        QJsonObject o;
        if (method == QLatin1String("CAPTURE_COMPLETE") && !isObjectArg(args.value(0))) {
            key = args.value(0);
        } else {
            o = objectArg(args.value(0));
            key = textOf(o.value("captureKey"));
        }
        if (key.isEmpty())
            return;
        // A page may report only for the capture the native side started in it.
        if (m_activeCaptureKey.isEmpty() || key != m_activeCaptureKey) {
            dropCommand(method, sender, "no such capture is running");
            return;
        }
        if (method == QLatin1String("CAPTURE_PAGE_TEXT")) {
            emit pageCaptureText(key, textOf(o.value("url")), textOf(o.value("title")),
                                 textOf(o.value("text")));
        } else if (method == QLatin1String("CAPTURE_PAGE_IMAGE")) {
            const QString base64 = textOf(o.value("base64"));
            if (base64.isEmpty() || base64.size() > 8388608)
                return;
            const auto decoded = QByteArray::fromBase64Encoding(
                base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded || decoded.decoded.isEmpty())
                return;
            emit pageCaptureImage(
                key, PageFileName::baseName(textOf(o.value("filename")), QStringLiteral("image")),
                textOf(o.value("mime")), decoded.decoded);
        } else if (method == QLatin1String("CAPTURE_COMPLETE")) {
            m_activeCaptureKey.clear();
            emit pageCaptureComplete(key);
        } else {
            dropCommand(method, sender, "unknown command");
        }
        return;
    }

    const auto it = commands().constFind(method);
    if (it == commands().constEnd()) {
        qDebug().noquote() << "[BrowserWidget] unknown page command" << method.left(64);
        return;
    }
    const Command &command = it.value();
    if (command.trust != Trust::AnyPage) {
        const QString expected = QLatin1String(
            command.trust == Trust::ProfilePages ? ProfilePagesHost : TidewranglerHost);
        const bool trusted = fromMainFrame && sender.scheme() == WebEngineContext::localScheme() &&
                             sender.host().compare(expected, Qt::CaseInsensitive) == 0;
        if (!trusted) {
            dropCommand(method, sender, "meant for a generated page");
            return;
        }
    }
    command.handler(this, args);
}
