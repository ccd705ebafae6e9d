// The e-mail assistant page: its three variants, the digest cards and rows, the saved-search
// views and the dialogs. Every text from a record (senders, subjects, attachment names,
// summaries, bucket and folder names) is outside text on a page that holds the bridge: it is
// HTML-escaped wherever it stands, reaches the script only through data attributes, and the
// page's policy runs only its own scripts.
#include "assistant/ProfilePageGenerator.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QRandomGenerator>

#include <algorithm>

#include "core/JsonFile.h"
#include "core/PageScript.h"
#include "style/Style.h"

namespace {

const QString NeedsReply = QStringLiteral("needs_reply");
const QString High = QStringLiteral("high");
const QString Medium = QStringLiteral("medium");
const QString Low = QStringLiteral("low");
constexpr int MaxRowsPerPanel = 50;

QString resourceText(const QString &resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "[ProfilePage] page text missing:" << resource;
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

const QString &assistantStyle()
{
    static const QString text = resourceText(QStringLiteral(":/pages/email-assistant.css"));
    return text;
}

QString nonceText()
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char *>(words), sizeof words).toBase64());
}

// Only the page's own scripts run (by nonce); pictures are data URLs (avatars, pasted images);
// the in-place swap reads the page's own file.
QString assistantPolicy(const QString &nonce)
{
    return QStringLiteral(
               "default-src 'none'; script-src 'nonce-%1'; style-src 'unsafe-inline'; "
               "img-src data:; connect-src 'self' tsrv://profile-pages; base-uri 'none'; "
               "form-action 'none'")
        .arg(nonce);
}

inline QString esc(const QString &text)
{
    return ProfilePageGenerator::escapeHtml(text);
}

// Dates and times of the page are English whatever the system language.
const QLocale &english()
{
    static const QLocale locale = QLocale::c();
    return locale;
}

QString saveDate(const QString &savedAt, const QString &format)
{
    const QDateTime when = QDateTime::fromString(savedAt, Qt::ISODate);
    if (!when.isValid())
        return savedAt.left(10);
    return english().toString(when.toLocalTime(), format);
}

QString senderOf(const QString &from)
{
    const int open = from.indexOf(QLatin1Char('<'));
    const int close = from.indexOf(QLatin1Char('>'));
    if (open >= 0 && close > open)
        return from.mid(open + 1, close - open - 1).trimmed();
    return from.trimmed();
}

QString timeText(const QString &date)
{
    const QDateTime parsed = ProfilePageGenerator::parseMailDate(date);
    if (!parsed.isValid())
        return QString();
    const QDateTime local = parsed.toLocalTime();
    const QDate today = QDate::currentDate();
    if (local.date() == today)
        return english().toString(local, QStringLiteral("h:mm AP"));
    if (local.date().year() == today.year())
        return english().toString(local, QStringLiteral("MMM d, h:mm AP"));
    return english().toString(local, QStringLiteral("MMM d yyyy, h:mm AP"));
}

QString dayHeader(const QString &key)
{
    const QDate day = QDate::fromString(key, QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid())
        return key;
    const QDate today = QDate::currentDate();
    if (day == today)
        return QStringLiteral("Today");
    if (day == today.addDays(-1))
        return QStringLiteral("Yesterday");
    return english().toString(day, QStringLiteral("dddd, MMM d"));
}

// The inner markup of an element that the open page can take over in place stands between two
// comments, so that the swap reads just that part of the file instead of parsing all of it.
// Record texts are escaped, so no "<!--" comes from them.
QString swapStart(const char *id)
{
    return QStringLiteral("<!--tsv-swap:") + QLatin1String(id) + QStringLiteral("-->");
}
QString swapEnd(const char *id)
{
    return QStringLiteral("<!--/tsv-swap:") + QLatin1String(id) + QStringLiteral("-->");
}

// An item with its day key, computed once per build.
struct KeyedItem
{
    const DigestItem *item;
    QString dayKey;
};

} // namespace

QString ProfilePageGenerator::effectiveBucket(const DigestItem &item)
{
    const QString bucket = item.currentBucket();
    if (bucket == NeedsReply || bucket == High || bucket == Medium)
        return bucket;
    return Low;
}

QDateTime ProfilePageGenerator::parseMailDate(const QString &date)
{
    const int comment = date.indexOf(QStringLiteral(" ("));
    const QString cut = comment >= 0 ? date.left(comment) : date;
    QDateTime parsed = QDateTime::fromString(cut, Qt::RFC2822Date);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(date, Qt::RFC2822Date);
    if (!parsed.isValid())
        parsed = english().toDateTime(cut, QStringLiteral("ddd, d MMM yyyy HH:mm:ss t"));
    if (!parsed.isValid())
        parsed = english().toDateTime(cut, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss t"));
    if (!parsed.isValid())
        parsed = QDateTime::fromString(cut, Qt::ISODate);
    return parsed;
}

QString ProfilePageGenerator::dayKey(const QString &date)
{
    const QDateTime parsed = parseMailDate(date);
    if (!parsed.isValid())
        return QStringLiteral("unknown");
    return parsed.toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd"));
}

QString ProfilePageGenerator::displayName(const QString &from)
{
    QString name = from;
    const int open = from.indexOf(QLatin1Char('<'));
    if (open > 0)
        name = from.left(open).trimmed();
    if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
        name = name.mid(1, name.size() - 2);
    return name;
}

QString ProfilePageGenerator::sizeText(qint64 bytes)
{
    if (bytes < 1024)
        return QString::number(bytes) + QStringLiteral(" B");
    if (bytes < 1048576)
        return QString::number(bytes / 1024) + QStringLiteral(" KB");
    return QString::number(bytes / 1048576) + QStringLiteral(" MB");
}

// ---- the page ------------------------------------------------------------------------------

void ProfilePageGenerator::generateAssistantPage(
    const QList<AssistantConnection> &connections, const QList<AccountDigest> &digests,
    bool loggedIn, ClaudeStatus status, const QList<Profile> &profiles,
    const QSet<QString> &starred, const QMap<QString, QString> &senderImportance,
    const QList<SavedSearch> &searches, const DriveWorkspace &workspace)
{
    const QString dir = htmlDir();
    const QString path = dir + QLatin1Char('/') + QLatin1String(AssistantPageFile);
    if (!QDir().mkpath(dir)) {
        qWarning().noquote() << "[ProfilePage] Failed to write:" << path;
        return;
    }
    const QString html =
        buildAssistantPage(connections, digests, loggedIn, status, profiles, starred,
                           senderImportance, searches, workspace, nonceText());
    if (!JsonFile::saveBytes(path, html.toUtf8(), QStringLiteral("[ProfilePage]"))) {
        qWarning().noquote() << "[ProfilePage] Failed to write:" << path;
        return;
    }
    if (loggedIn && status == ClaudeStatus::LoggedIn)
        qDebug().noquote() << "[ProfilePage] Generated assistant page:" << path;
    else
        qDebug().noquote() << "[ProfilePage] Generated assistant onboarding page:" << path;
}

QString ProfilePageGenerator::buildAssistantPage(
    const QList<AssistantConnection> &connections, const QList<AccountDigest> &digests,
    bool loggedIn, ClaudeStatus status, const QList<Profile> &profiles,
    const QSet<QString> &starred, const QMap<QString, QString> &senderImportance,
    const QList<SavedSearch> &searches, const DriveWorkspace &workspace, const QString &nonce) const
{
    QString html;
    qsizetype itemCount = 0;
    for (const AccountDigest &digest : digests)
        itemCount += digest.items.size();
    html.reserve(96 * 1024 + itemCount * 3000 + searches.size() * 40 * 1024);
    html += QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n"
                           "<meta http-equiv=\"Content-Security-Policy\" content=\"");
    html += assistantPolicy(nonce);
    html += QStringLiteral("\">\n<meta charset=\"UTF-8\">\n<title>Email Assistant</title>\n"
                           "<style>\n");
    html += Style::cssThemeVariables();
    html += QLatin1Char('\n');
    html += assistantStyle();
    html += QStringLiteral("</style>\n</head>\n<body>\n");

    const QString section = buildAssistantSection(connections, digests, loggedIn, status, profiles,
                                                  starred, senderImportance, workspace);
    const QString scriptOpen = QStringLiteral("<script nonce=\"") + nonce + QStringLiteral("\">\n");
    if (!loggedIn || status != ClaudeStatus::LoggedIn) {
        html += QStringLiteral("<div class=\"page\">\n");
        html += section;
        html += QStringLiteral("</div>\n");
        html += scriptOpen + assistantPageJs() + QStringLiteral("</script>\n</body>\n</html>\n");
        return html;
    }

    html += QStringLiteral(
        "<div id=\"chatDropOverlay\" class=\"chat-drop-overlay\">Drop images here</div>\n"
        "<div class=\"page\">\n<h1 class=\"page-title\">Claude Email Assistant</h1>\n"
        "<div class=\"assistant-layout\">\n<div class=\"assistant-left\">\n"
        "<div class=\"view-switcher\">"
        "<button type=\"button\" id=\"btnGlobalEmail\" class=\"view-btn active\" "
        "data-act=\"showDigestView\">Global Email</button>"
        "<button type=\"button\" id=\"btnTasks\" class=\"view-btn\" "
        "data-act=\"showTasksView\">Tasks</button>"
        "<span id=\"searchMenuSlot\">");
    html += swapStart("searchMenuSlot");
    if (!searches.isEmpty()) {
        html += QStringLiteral("<span class=\"search-dropdown-wrap\">"
                               "<button type=\"button\" id=\"btnSearches\" class=\"view-btn\" "
                               "data-act=\"toggleSearchDropdown\">Searches &#x25BE;</button>"
                               "<div id=\"searchDropdownMenu\" class=\"search-dropdown-menu\">");
        for (const SavedSearch &search : searches) {
            html += QStringLiteral("<div class=\"search-menu-item\" data-search-id=\"");
            html += esc(search.id);
            html += QStringLiteral("\"><span class=\"search-item-label\">");
            html += esc(search.labelName);
            html += QStringLiteral("</span> <span class=\"search-item-date\">&middot; ");
            html += esc(saveDate(search.savedAt, QStringLiteral("MMM d")));
            html += QStringLiteral("</span><button type=\"button\" class=\"search-rerun-btn\" "
                                   "title=\"Re-run this search\">&#x1F504;</button>"
                                   "<button type=\"button\" class=\"search-delete-btn\" "
                                   "title=\"Delete search\">&#x1F5D1;</button></div>");
        }
        html += QStringLiteral("</div></span>");
    }
    html += swapEnd("searchMenuSlot");
    html += QStringLiteral(
        "</span><button type=\"button\" class=\"view-btn ns-btn\" data-act=\"openNewSearch\">"
        "+ New Search</button></div>\n"
        "<div id=\"searchPopover\" class=\"search-popover\"></div>\n"
        "<div id=\"digestView\" class=\"left-view active\">\n");
    html += section;
    html += QStringLiteral("</div>\n<div id=\"searchViews\">");
    html += swapStart("searchViews");
    for (const SavedSearch &search : searches)
        html += buildSearchResultsPanel(search);
    html += swapEnd("searchViews");
    html += QStringLiteral(
        "</div>\n"
        "<div id=\"tasksView\" class=\"left-view\">\n"
        "<div class=\"tasks-header\"><h2>Daily Tasks</h2>"
        "<button type=\"button\" class=\"btn\" data-act=\"rescheduleToday\">"
        "&#x1F504; Reschedule Today</button></div>\n"
        "<div class=\"tasks-subtabs\">"
        "<button type=\"button\" class=\"tasks-subtab active\" data-act=\"showTasksSubTab\" "
        "data-arg=\"today\">Today</button>"
        "<button type=\"button\" class=\"tasks-subtab\" data-act=\"showTasksSubTab\" "
        "data-arg=\"templates\">Manage Templates</button></div>\n"
        "<div id=\"tasksToday\"><div id=\"tasksTodayList\" class=\"tasks-list\">"
        "<div class=\"tasks-empty\">No tasks scheduled yet. Add templates in "
        "&quot;Manage Templates&quot;.</div></div></div>\n"
        "<div id=\"tasksTemplates\" style=\"display:none\">"
        "<div id=\"tasksTemplateList\" class=\"tasks-list\"></div>"
        "<button type=\"button\" class=\"btn\" data-act=\"openTaskForm\">+ Add Task</button>"
        "</div>\n</div>\n"
        "</div>\n<div class=\"assistant-right\">\n<div class=\"chat-panel\">\n"
        "<div class=\"chat-header\"><span>Chat</span>"
        "<span id=\"selectionBadge\" class=\"selection-badge\">0 selected</span></div>\n"
        "<div id=\"chatMessages\" class=\"chat-messages\">"
        "<div class=\"chat-bubble system\">Ask me anything about your emails, or select some "
        "and tell me what to do with them.</div></div>\n"
        "<div id=\"chatTyping\" class=\"chat-typing\"><span></span><span></span><span></span>"
        "</div>\n<div class=\"chat-input-area\">"
        "<div id=\"chatImagePreview\" class=\"chat-image-preview\"></div>"
        "<div class=\"chat-input-row\"><textarea id=\"chatInput\" rows=\"1\" "
        "placeholder=\"Type a message... (drop images here)\"></textarea>"
        "<button type=\"button\" id=\"chatSend\" class=\"chat-send\">&#x27A4;</button></div>"
        "</div>\n</div>\n</div>\n</div>\n</div>\n");

    // Addresses as a JSON array; "<" escaped so no text can close the script element.
    QJsonArray accounts;
    for (const AssistantConnection &connection : connections)
        accounts.append(connection.providerEmail);
    QString json = QString::fromUtf8(QJsonDocument(accounts).toJson(QJsonDocument::Compact));
    json.replace(QLatin1Char('<'), QStringLiteral("\\u003c"));
    json.replace(QChar(0x2028), QStringLiteral("\\u2028"));
    json.replace(QChar(0x2029), QStringLiteral("\\u2029"));
    html += scriptOpen + QStringLiteral("window.__connectedAccounts = ") + json +
            QStringLiteral(";\n</script>\n");

    const QDate today = QDate::currentDate();
    html += QStringLiteral(
                "<div id=\"newSearchOverlay\" class=\"new-search-overlay\">"
                "<div class=\"new-search-dialog\">"
                "<button type=\"button\" class=\"dialog-close\" data-act=\"closeNewSearch\">"
                "&times;</button><h2>New Search</h2>"
                "<div class=\"ns-field\"><label for=\"nsType\">Type</label>"
                "<select id=\"nsType\"><option value=\"google\">Google Find</option>"
                "<option value=\"agent\">Agent full review (slow)</option></select></div>"
                "<div class=\"ns-field\"><label>Date Range</label><div class=\"ns-dates\">"
                "<input type=\"date\" id=\"nsDateFrom\" value=\"%1\"> to "
                "<input type=\"date\" id=\"nsDateTo\" value=\"%2\"></div></div>"
                "<div id=\"nsAttachmentField\" class=\"ns-field ns-agent-only\">"
                "<label>Save Attachments To</label><span id=\"nsSelectedFolder\">Not selected"
                "</span> <button type=\"button\" class=\"btn\" data-act=\"nsPickFolder\">"
                "Choose Folder</button></div>"
                "<div class=\"ns-field\"><label id=\"nsPromptLabel\" for=\"nsPrompt\">"
                "What are you looking for?</label><textarea id=\"nsPrompt\" rows=\"3\" "
                "placeholder=\"e.g. invoices from our suppliers since March\"></textarea></div>"
                "<div id=\"nsConversation\" class=\"ns-conversation\"></div>"
                "<div id=\"nsReplySection\" class=\"ns-reply-section\">"
                "<textarea id=\"nsReplyInput\" rows=\"2\" placeholder=\"Reply to agent...\">"
                "</textarea><button type=\"button\" id=\"nsReplyBtn\" class=\"btn\" "
                "data-act=\"nsReply\">Reply</button></div>"
                "<div class=\"ns-actions\"><button type=\"button\" id=\"nsSubmitBtn\" "
                "class=\"btn btn-primary\" data-act=\"nsSubmit\">Search</button>"
                "<button type=\"button\" class=\"btn\" data-act=\"closeNewSearch\">Cancel"
                "</button></div></div></div>\n")
                .arg(today.addMonths(-1).toString(QStringLiteral("yyyy-MM-dd")),
                     today.toString(QStringLiteral("yyyy-MM-dd")));
    html += scriptOpen + assistantPageJs() + QStringLiteral("</script>\n</body>\n</html>\n");
    return html;
}

QString ProfilePageGenerator::buildAssistantSection(const QList<AssistantConnection> &connections,
                                                    const QList<AccountDigest> &digests,
                                                    bool loggedIn, ClaudeStatus status,
                                                    const QList<Profile> &profiles,
                                                    const QSet<QString> &starred,
                                                    const QMap<QString, QString> &senderImportance,
                                                    const DriveWorkspace &workspace) const
{
    QString html = QStringLiteral("<div class=\"section\">\n");
    if (!loggedIn) {
        html += QStringLiteral(
            "<h2 class=\"section-title\">Email Assistant</h2>"
            "<p class=\"section-desc\">Connect your Gmail account and let Claude triage your "
            "inbox.</p><div id=\"assistantContent\" class=\"assistant-card\">"
            "<div class=\"login-required\">Sign in to your Tessaravine account to use the email "
            "assistant.</div></div>\n</div>\n");
        return html;
    }
    if (status != ClaudeStatus::LoggedIn) {
        const bool installed = status == ClaudeStatus::Installed;
        html += QStringLiteral(
            "<div id=\"assistantContent\">"
            "<div class=\"onboarding\"><div class=\"onboarding-badge\">&#x2726; New in "
            "Tessaravine 3.0</div><h1 class=\"onboarding-title\">Meet your AI-powered "
            "assistant</h1><p class=\"onboarding-subtitle\">Tessaravine now includes two "
            "Claude-powered features that work with your existing accounts &mdash; your email, "
            "calendar, and contacts stay private on your machine.</p>"
            "<div class=\"feature-cards\">"
            "<div class=\"feature-card\"><div class=\"feature-icon\">&#x1F4EC;</div>"
            "<h3>Claude Assistant</h3><p>AI-powered email triage, calendar management, and task "
            "scheduling. Claude reads your inbox, prioritizes what matters, and takes action on "
            "your behalf.</p><div class=\"feature-tags\"><span>Email triage</span>"
            "<span>Calendar</span><span>Contacts</span><span>Task scheduling</span>"
            "<span>Smart search</span></div></div>"
            "<div class=\"feature-card\"><div class=\"feature-icon\">&#x1F4F1;</div>"
            "<h3>Tidewrangler</h3><p>AI assistant on your phone that connects to your desktop "
            "browser sessions. Ask Claude questions about what's on your screen, from anywhere."
            "</p><div class=\"feature-tags\"><span>Mobile access</span><span>Screen context"
            "</span><span>Cross-device</span></div></div></div>"
            "<div class=\"requirements\"><h3>What you'll need</h3>"
            "<div class=\"req-row\"><span id=\"reqInstall\" class=\"req-check ");
        html +=
            installed ? QStringLiteral("done\">&#x2713;") : QStringLiteral("pending\">&#x25CB;");
        html += QStringLiteral(
            "</span><div><div class=\"req-name\">Claude Code</div><div class=\"req-desc\">Free "
            "command-line tool from Anthropic &mdash; we'll install it for you</div></div></div>"
            "<div class=\"req-row\"><span id=\"reqAuth\" class=\"req-check pending\">&#x25CB;"
            "</span><div><div class=\"req-name\">Anthropic account</div><div class=\"req-desc\">"
            "Claude Max subscription for full assistant features</div></div></div></div>"
            "<div id=\"setupProgress\" class=\"setup-progress\">"
            "<div id=\"step1\" class=\"setup-step\"><span class=\"step-dot\"></span>"
            "Install Claude Code</div>"
            "<div id=\"step2\" class=\"setup-step\"><span class=\"step-dot\"></span>"
            "Sign in to Claude</div>"
            "<div id=\"step3\" class=\"setup-step\"><span class=\"step-dot\"></span>"
            "Connect your email</div>"
            "<div id=\"setupStatus\" class=\"setup-status\"></div></div>"
            "<div id=\"onboardingActions\" class=\"onboarding-actions\">"
            "<button type=\"button\" class=\"btn-setup\" data-act=\"startSetup\">Set Up Claude"
            "</button><button type=\"button\" class=\"btn-later\" data-act=\"dismissOnboarding\">"
            "Maybe Later</button></div>"
            "<p class=\"onboarding-note\">Both features run locally on your machine &mdash; your "
            "data never leaves your computer.<br>You can enable or disable these anytime in "
            "Settings.</p></div></div>\n</div>\n");
        return html;
    }

    html += QStringLiteral(
        "<div class=\"assistant-header\"><h2 class=\"section-title\">Email Assistant</h2>"
        "<button type=\"button\" class=\"assistant-gear\" title=\"Email settings\" "
        "data-act=\"openAssistantSettings\">&#9881;</button></div>\n"
        "<div id=\"assistantContent\" class=\"assistant-card\">\n");
    // Whether any account is connected decides this part: the open page takes it over in place
    // when the first account connects or the last one goes.
    html += QStringLiteral("<div id=\"mailArea\">");
    html += swapStart("mailArea");
    if (!connections.isEmpty()) {
        html += QStringLiteral(
            "<button type=\"button\" id=\"checkEmailBtn\" class=\"btn btn-primary\" "
            "data-act=\"checkEmail\">Check Email</button>"
            "<div id=\"triageProgress\" class=\"triage-progress\"><div class=\"triage-bar\">"
            "<div id=\"triageProgressFill\" class=\"triage-fill\"></div></div>"
            "<div id=\"triageProgressText\" class=\"triage-text\"></div></div>\n"
            "<div id=\"digestCards\">");
        html += swapStart("digestCards");
        html += buildDigestCards(digests, starred, senderImportance);
        html += swapEnd("digestCards");
        html += QStringLiteral("</div>\n");
    } else {
        html += QStringLiteral("<div class=\"no-connections\">No email accounts connected. Click "
                               "the gear icon above to connect one.</div>\n");
    }
    html += swapEnd("mailArea");
    html += QStringLiteral("</div>\n");

    // The settings dialog.
    html += QStringLiteral(
        "<div id=\"assistantSettingsOverlay\" class=\"settings-overlay\">"
        "<div class=\"settings-dialog\">"
        "<button type=\"button\" class=\"dialog-close\" data-act=\"closeAssistantSettings\">"
        "&times;</button><h3>Email Accounts</h3><div id=\"connectionsList\">");
    html += swapStart("connectionsList");
    for (const Profile &profile : profiles) {
        if (profile.email.isEmpty())
            continue;
        bool connected = false;
        const QString lower = profile.email.toLower();
        for (const AssistantConnection &connection : connections)
            connected = connected || connection.providerEmail.toLower() == lower;
        html += QStringLiteral("<div class=\"connection-row\"><span class=\"connection-dot\" "
                               "style=\"background: %1\"></span><span class=\"connection-name\">")
                    .arg(profile.color.isValid() ? profile.color.name(QColor::HexRgb)
                                                 : QStringLiteral("#888888"));
        html += esc(profile.name);
        html += QStringLiteral(" <span class=\"connection-email\">(");
        html += esc(profile.email);
        html += QStringLiteral(")</span></span>");
        if (connected) {
            html += QStringLiteral("<button type=\"button\" class=\"connection-disconnect\" "
                                   "data-act=\"disconnectEmail\" data-email=\"");
            html += esc(profile.email);
            html += QStringLiteral("\">Disconnect</button>");
        } else {
            html += QStringLiteral("<button type=\"button\" class=\"connection-connect\" "
                                   "data-act=\"connectProfile\" data-profile-id=\"");
            html += esc(profile.id);
            html += QStringLiteral("\">Connect</button>");
        }
        html += QStringLiteral("</div>");
    }
    html += swapEnd("connectionsList");
    html += QStringLiteral(
        "</div><h3>Calendar Reminders</h3><div id=\"alarmSettings\">"
        "<div id=\"alarmTimes\" class=\"alarm-times\"></div><div class=\"alarm-add\">"
        "<select id=\"alarmNewMinutes\">");
    for (int minutes : {60, 45, 30, 15, 10, 5, 3, 1}) {
        html += QStringLiteral("<option value=\"%1\"%2>%1 min</option>")
                    .arg(minutes)
                    .arg(minutes == 15 ? QStringLiteral(" selected") : QString());
    }
    html += QStringLiteral(
        "<option value=\"0\">At event time</option></select>"
        "<button type=\"button\" class=\"btn\" data-act=\"addAlarmTime\">Add</button></div></div>"
        "<h3>Drive Workspace</h3><div id=\"driveWorkspace\">");
    html += swapStart("driveWorkspace");
    QStringList driveAccounts;
    for (const AssistantConnection &connection : connections) {
        if (connection.hasDrive)
            driveAccounts.append(connection.providerEmail);
    }
    if (driveAccounts.isEmpty()) {
        html += QStringLiteral("<div class=\"drive-notice\">No connected account has granted "
                               "Drive access yet. Disconnect and reconnect an account above to "
                               "grant Drive scope.</div>");
    } else if (!workspace.accountEmail.isEmpty() && !workspace.folderId.isEmpty()) {
        html += QStringLiteral("<div class=\"drive-current\">Current: <span "
                               "class=\"drive-folder-name\">");
        html += esc(workspace.folderName);
        html += QStringLiteral("</span> <span class=\"drive-account\">(");
        html += esc(workspace.accountEmail);
        html += QStringLiteral(
            ")</span></div><button type=\"button\" class=\"btn\" "
            "data-act=\"openDriveFolderPicker\">Change Folder</button> "
            "<button type=\"button\" class=\"btn btn-link\" data-act=\"clearDriveWorkspace\">"
            "Remove</button>");
    } else {
        html += QStringLiteral(
            "<div class=\"drive-current\">No workspace folder selected.</div>"
            "<button type=\"button\" class=\"btn\" data-act=\"openDriveFolderPicker\">"
            "Choose Drive Folder</button>");
    }
    html += swapEnd("driveWorkspace");
    html += QStringLiteral("</div></div></div>\n");

    // The Drive folder picker.
    html += QStringLiteral(
        "<div id=\"drivePickerOverlay\" class=\"drive-picker-overlay\">"
        "<div class=\"drive-picker-dialog\">"
        "<button type=\"button\" class=\"dialog-close\" data-act=\"closeDriveFolderPicker\">"
        "&times;</button><h3>Choose Drive Folder</h3>");
    if (driveAccounts.size() > 1) {
        html += QStringLiteral("<div class=\"drive-picker-account\">Account: "
                               "<select id=\"drivePickerAccount\">");
        for (const QString &account : driveAccounts) {
            html += QStringLiteral("<option value=\"") + esc(account) + QStringLiteral("\">") +
                    esc(account) + QStringLiteral("</option>");
        }
        html += QStringLiteral("</select></div>");
    }
    html += QStringLiteral(
        "<div id=\"drivePickerBreadcrumb\" class=\"drive-picker-breadcrumb\"></div>"
        "<div id=\"drivePickerList\" class=\"drive-picker-list\">"
        "<div class=\"drive-picker-empty\">Loading&hellip;</div></div>"
        "<div class=\"drive-picker-new\"><input type=\"text\" id=\"drivePickerNewName\" "
        "placeholder=\"New folder name\"><button type=\"button\" id=\"driveCreateBtn\" "
        "class=\"btn\" data-act=\"driveCreateFolder\">Create</button></div>"
        "<div class=\"drive-picker-actions\"><button type=\"button\" class=\"btn btn-primary\" "
        "data-act=\"driveSelectCurrentFolder\">Select This Folder</button>"
        "<button type=\"button\" class=\"btn\" data-act=\"closeDriveFolderPicker\">Cancel"
        "</button></div></div></div>\n");
    html += QStringLiteral("</div>\n</div>\n");
    return html;
}

QString ProfilePageGenerator::buildSearchResultsPanel(const SavedSearch &search) const
{
    const QString id = esc(search.id);
    QString html;
    html.reserve(2048 + search.results.size() * 2500);
    html += QStringLiteral("<div class=\"left-view\" id=\"searchView-") + id +
            QStringLiteral("\">\n<div class=\"search-info-header\" data-act=\"toggleSearchInfo\">"
                           "<span class=\"search-label-name\">");
    html += esc(search.labelName);
    html += QStringLiteral("</span> <span class=\"search-date\">");
    html += esc(saveDate(search.savedAt, QStringLiteral("MMM d, yyyy")));
    html += QStringLiteral("</span> <span class=\"search-toggle\">&#x25BC;</span></div>\n"
                           "<div class=\"search-info-detail\" id=\"searchDetail-");
    html += id;
    html += QStringLiteral("\"><div>Account: ") + esc(search.providerEmail) +
            QStringLiteral("</div><div>Query: ") + esc(search.query) +
            QStringLiteral("</div><div>Criteria: ") + esc(search.criteria) +
            QStringLiteral("</div><div>Results: ") + QString::number(search.results.size()) +
            QStringLiteral(" email(s)</div></div>\n");

    int counter = 0;
    const QString rowPrefix = QStringLiteral("srow-") + id.left(8) + QLatin1Char('-');
    auto rowFor = [&](const SearchResult &result) {
        DigestItem item;
        item.messageId = result.messageId;
        item.threadId = result.threadId;
        item.from = result.from;
        item.subject = result.subject;
        item.date = result.date;
        item.summary = result.relevanceNote;
        item.providerEmail = search.providerEmail;
        item.senderEmail = senderOf(result.from);
        item.priority = Medium;
        return buildEmailRow(item, rowPrefix + QString::number(counter++), QString(), false,
                             QString());
    };

    if (!search.bucketNames.isEmpty()) {
        html += QStringLiteral("<div class=\"digest-tabs\">");
        bool first = true;
        for (const QString &name : search.bucketNames) {
            int count = 0;
            for (const SearchResult &result : search.results)
                count += result.bucket == name;
            html += QStringLiteral("<button type=\"button\" class=\"digest-tab") +
                    (first ? QStringLiteral(" active") : QString()) +
                    QStringLiteral("\" data-tab=\"") + esc(name) + QStringLiteral("\">") +
                    esc(name) + QStringLiteral(" <span class=\"tab-count\">") +
                    QString::number(count) + QStringLiteral("</span></button>");
            first = false;
        }
        html += QStringLiteral("</div>\n");
        first = true;
        for (const QString &name : search.bucketNames) {
            html += QStringLiteral("<div class=\"digest-panel") +
                    (first ? QStringLiteral(" active") : QString()) +
                    QStringLiteral("\" data-tab=\"") + esc(name) + QStringLiteral("\">");
            for (const SearchResult &result : search.results) {
                if (result.bucket == name)
                    html += rowFor(result);
            }
            html += QStringLiteral("</div>\n");
            first = false;
        }
    } else {
        html += QStringLiteral("<div class=\"digest-panel active\" data-tab=\"\">");
        for (const SearchResult &result : search.results)
            html += rowFor(result);
        html += QStringLiteral("</div>\n");
    }
    html += QStringLiteral("</div>\n");
    return html;
}

QString ProfilePageGenerator::buildDigestCards(const QList<AccountDigest> &digests,
                                               const QSet<QString> &starred,
                                               const QMap<QString, QString> &senderImportance) const
{
    QString html;
    QList<const DigestItem *> lists[4];
    const QString names[4] = {NeedsReply, High, Medium, Low};
    int urgent = 0;
    int total = 0;
    for (const AccountDigest &digest : digests) {
        if (!digest.error.isEmpty()) {
            html += QStringLiteral("<div class=\"digest-error\">") +
                    QStringLiteral("%1: %2").arg(esc(digest.providerEmail), esc(digest.error)) +
                    QStringLiteral("</div>\n");
            continue;
        }
        urgent += digest.urgentCount;
        for (const DigestItem &item : digest.items) {
            const QString bucket = effectiveBucket(item);
            const int index = bucket == NeedsReply ? 0
                              : bucket == High     ? 1
                              : bucket == Medium   ? 2
                                                   : 3;
            lists[index].append(&item);
            ++total;
        }
    }
    html.reserve(html.size() + 4096 + total * 3000);
    // Stable, so that rows of one day keep the order of their raw date texts.
    for (auto &list : lists) {
        std::stable_sort(list.begin(), list.end(), [](const DigestItem *a, const DigestItem *b) {
            return b->date < a->date;
        });
    }

    if (total > 0) {
        html += QStringLiteral("<div class=\"digest-stats\">");
        bool any = false;
        if (!lists[0].isEmpty()) {
            html += QStringLiteral("💬 %1 need reply").arg(lists[0].size());
            any = true;
        }
        if (urgent > 0) {
            if (any)
                html += QStringLiteral(" &nbsp; ");
            html += QStringLiteral("🔴 %1 urgent").arg(urgent);
        }
        html += QStringLiteral(" &nbsp; %1 total</div>\n").arg(total);
    }
    const QString active = (!lists[0].isEmpty() || total == 0) ? NeedsReply : High;

    const QString tabClasses[4] = {QStringLiteral("tab-reply"), QStringLiteral("tab-high"),
                                   QStringLiteral("tab-medium"), QStringLiteral("tab-low")};
    const QString labels[4] = {QStringLiteral("Needs Reply"), QStringLiteral("HIGH"),
                               QStringLiteral("Medium"), QStringLiteral("Low")};
    html += QStringLiteral("<div class=\"digest-tabs\">");
    for (int i = 0; i < 4; ++i) {
        int unread = 0;
        for (const DigestItem *item : lists[i])
            unread += item->isUnread;
        html += QStringLiteral("<button type=\"button\" class=\"digest-tab %1%2\" data-tab=\"%3\">"
                               "%4 <span class=\"tab-count\">%5</span></button>")
                    .arg(tabClasses[i], names[i] == active ? QStringLiteral(" active") : QString(),
                         names[i], labels[i])
                    .arg(unread);
    }
    html += QStringLiteral(
        "</div>\n<div class=\"digest-toolbar\">"
        "<label class=\"digest-select-all\"><input type=\"checkbox\" id=\"digestSelectAll\"> All"
        "</label><input type=\"text\" id=\"digestSearch\" placeholder=\"Search emails...\">"
        "<input type=\"date\" id=\"digestDatePicker\">"
        "<button type=\"button\" class=\"btn\" data-act=\"markSelectedRead\">Mark Read</button>"
        "<button type=\"button\" class=\"btn digest-trash-btn\" data-act=\"trashSelected\">Trash"
        "</button></div>\n");

    for (int i = 0; i < 4; ++i) {
        html += QStringLiteral("<div class=\"digest-panel%1\" id=\"panel-%2\" data-tab=\"%2\">")
                    .arg(names[i] == active ? QStringLiteral(" active") : QString(), names[i]);
        const QList<const DigestItem *> &list = lists[i];
        if (list.isEmpty()) {
            html += QStringLiteral("<div class=\"digest-empty\">No emails at this priority level"
                                   "</div></div>\n");
            continue;
        }
        QList<KeyedItem> keyed;
        keyed.reserve(list.size());
        for (const DigestItem *item : list)
            keyed.append(KeyedItem{item, dayKey(item->date)});
        std::stable_sort(keyed.begin(), keyed.end(), [](const KeyedItem &a, const KeyedItem &b) {
            return b.dayKey < a.dayKey;
        });
        QString previous;
        const int shown = std::min<int>(MaxRowsPerPanel, int(keyed.size()));
        for (int p = 0; p < shown; ++p) {
            const KeyedItem &entry = keyed.at(p);
            if (p == 0 || entry.dayKey != previous) {
                html += QStringLiteral("<div class=\"digest-date-header\" data-datekey=\"") +
                        esc(entry.dayKey) + QStringLiteral("\">") + esc(dayHeader(entry.dayKey)) +
                        QStringLiteral("</div>");
                previous = entry.dayKey;
            }
            const DigestItem &item = *entry.item;
            html += buildEmailRow(item, QStringLiteral("row-%1-%2").arg(names[i]).arg(p),
                                  entry.dayKey, starred.contains(item.messageId),
                                  senderImportance.value(item.senderEmail));
        }
        if (keyed.size() > MaxRowsPerPanel) {
            html += QStringLiteral("<div class=\"digest-empty\">Showing %1 of %2 emails</div>")
                        .arg(MaxRowsPerPanel)
                        .arg(keyed.size());
        }
        html += QStringLiteral("</div>\n");
    }
    return html;
}

QString ProfilePageGenerator::buildEmailRow(const DigestItem &item, const QString &rowId,
                                            const QString &dayKey, bool starred,
                                            const QString &importance) const
{
    QString html;
    html.reserve(2600 + item.summary.size() + item.attachments.size() * 400);
    html += QStringLiteral("<div class=\"digest-row");
    if (importance == QLatin1String("important"))
        html += QStringLiteral(" sender-important");
    else if (importance == QLatin1String("irrelevant"))
        html += QStringLiteral(" sender-irrelevant");
    if (item.isUnread)
        html += QStringLiteral(" unread");
    html += QStringLiteral("\" id=\"") + esc(rowId) + QStringLiteral("\" data-subject=\"") +
            esc(item.subject) + QStringLiteral("\" data-from=\"") + esc(item.from) +
            QStringLiteral("\" data-sender=\"") + esc(item.senderEmail) +
            QStringLiteral("\" data-msgid=\"") + esc(item.messageId) +
            QStringLiteral("\" data-datekey=\"") + esc(dayKey) +
            QStringLiteral("\" data-email=\"") + esc(item.providerEmail) +
            QStringLiteral("\" data-to=\"") + esc(item.to) + QStringLiteral("\" data-cc=\"") +
            esc(item.cc) + QStringLiteral("\">");

    html += QStringLiteral("<div class=\"digest-row-summary\">"
                           "<input type=\"checkbox\" class=\"di-checkbox\" data-msgid=\"") +
            esc(item.messageId) + QStringLiteral("\">");
    html += starred ? QStringLiteral("<button type=\"button\" class=\"di-star starred\">&#9733;"
                                     "</button>")
                    : QStringLiteral("<button type=\"button\" class=\"di-star\">&#9734;</button>");
    html += item.isUnread ? QStringLiteral("<span class=\"di-envelope\">&#x2709;</span>")
                          : QStringLiteral("<span class=\"di-envelope\">&#x2709;&#xFE0E;</span>");
    html += QStringLiteral("<span class=\"di-from\">") + esc(displayName(item.from)) +
            QStringLiteral("</span><span class=\"di-subject\">") + esc(item.subject) +
            QStringLiteral("</span>");
    if (!item.attachments.isEmpty()) {
        html += QStringLiteral("<span class=\"di-attach-badge\" title=\"%1 attachment(s)\">"
                               "&#x1F4CE; %1</span>")
                    .arg(item.attachments.size());
    }
    if (item.needsReply)
        html += QStringLiteral("<span class=\"di-reply-badge\">REPLY</span>");
    if (!item.providerEmail.isEmpty()) {
        html += QStringLiteral("<span class=\"di-account-badge\">") + esc(item.providerEmail) +
                QStringLiteral("</span>");
    }
    html += QStringLiteral("<span class=\"di-time\">") + esc(timeText(item.date)) +
            QStringLiteral("</span></div>");

    auto section = [&html](const QString &label, const QString &valueClass, const QString &value) {
        html += QStringLiteral("<div class=\"detail-section\"><div class=\"detail-label\">") +
                label + QStringLiteral("</div><div class=\"") + valueClass + QStringLiteral("\">") +
                value + QStringLiteral("</div></div>");
    };
    const QString valueClass = QStringLiteral("detail-value");
    html += QStringLiteral("<div class=\"digest-row-detail\">");
    section(QStringLiteral("From"), valueClass, esc(item.from));
    section(QStringLiteral("Subject"), valueClass, esc(item.subject));
    if (!item.providerEmail.isEmpty())
        section(QStringLiteral("Account"), valueClass, esc(item.providerEmail));
    section(QStringLiteral("Received"), valueClass, esc(item.date));
    if (!item.summary.isEmpty())
        section(QStringLiteral("Summary"), QStringLiteral("detail-value summary"),
                esc(item.summary));
    if (!item.actionItems.isEmpty()) {
        QString list = QStringLiteral("<ul class=\"detail-action-items\">");
        for (const QString &action : item.actionItems)
            list += QStringLiteral("<li>") + esc(action) + QStringLiteral("</li>");
        list += QStringLiteral("</ul>");
        section(QStringLiteral("Action Items"), valueClass, list);
    }
    if (!item.deadline.isEmpty() && item.deadline != QLatin1String("null"))
        section(QStringLiteral("Deadline"), QStringLiteral("detail-deadline"), esc(item.deadline));

    html += QStringLiteral("<div class=\"detail-controls\">");
    if (!item.category.isEmpty()) {
        html += QStringLiteral("<span class=\"detail-category\">") + esc(item.category) +
                QStringLiteral("</span>");
    }
    const QString bucket = effectiveBucket(item);
    // "urgent" and other unknown priorities sit in the low panel with nothing selected.
    const QString rawBucket = item.currentBucket();
    html += QStringLiteral("<select class=\"detail-sender-pref detail-bucket\">");
    const QString bucketLabels[4][2] = {{NeedsReply, QStringLiteral("Move to: Needs Reply")},
                                        {High, QStringLiteral("Move to: High")},
                                        {Medium, QStringLiteral("Move to: Medium")},
                                        {Low, QStringLiteral("Move to: Low")}};
    for (const auto &option : bucketLabels) {
        const bool selected = option[0] == bucket && (bucket != Low || rawBucket == Low);
        html += QStringLiteral("<option value=\"%1\"%2>%3</option>")
                    .arg(option[0], selected ? QStringLiteral(" selected") : QString(), option[1]);
    }
    html += QStringLiteral("</select><select class=\"detail-sender-pref detail-importance\">");
    const QString senderLabels[3][2] = {
        {QStringLiteral("normal"), QStringLiteral("Sender: Normal")},
        {QStringLiteral("important"), QStringLiteral("Sender: Important")},
        {QStringLiteral("irrelevant"), QStringLiteral("Sender: Irrelevant")}};
    for (const auto &option : senderLabels) {
        const bool selected =
            option[0] == QLatin1String("normal") ? importance.isEmpty() : importance == option[0];
        html += QStringLiteral("<option value=\"%1\"%2>%3</option>")
                    .arg(option[0], selected ? QStringLiteral(" selected") : QString(), option[1]);
    }
    html += QStringLiteral("</select></div>");

    if (!item.attachments.isEmpty()) {
        html += QStringLiteral("<div class=\"detail-label\">Attachments (%1)</div>"
                               "<div class=\"detail-attachments\">")
                    .arg(item.attachments.size());
        for (const EmailAttachment &attachment : item.attachments) {
            html += QStringLiteral("<div class=\"detail-attachment-row\">&#x1F4CE; "
                                   "<span class=\"att-name\">") +
                    esc(attachment.filename) + QStringLiteral("</span>");
            if (attachment.size > 0) {
                html += QStringLiteral(" <span class=\"att-size\">(") + sizeText(attachment.size) +
                        QStringLiteral(")</span>");
            }
            html += QStringLiteral("<button type=\"button\" class=\"att-save-btn\" "
                                   "title=\"Save to Drive\" data-att-id=\"") +
                    esc(attachment.attachmentId) + QStringLiteral("\" data-filename=\"") +
                    esc(attachment.filename) + QStringLiteral("\" data-mime=\"") +
                    esc(attachment.mimeType) + QStringLiteral("\">&#x1F4BE;</button></div>");
        }
        html += QStringLiteral("</div>");
    }
    if (!item.messageId.isEmpty()) {
        html += QStringLiteral(
            "<div class=\"detail-actions\">"
            "<button type=\"button\" class=\"detail-action\" data-row-act=\"open\">&#x1F4E8; Open"
            "</button><button type=\"button\" class=\"detail-action\" data-row-act=\"schedule\">"
            "&#x1F4C5; Schedule</button>");
        if (!item.attachments.isEmpty()) {
            html += QStringLiteral("<button type=\"button\" class=\"detail-action\" "
                                   "data-row-act=\"saveAll\">&#x1F4BE; Save All to Drive</button>");
        }
        html += QStringLiteral("<button type=\"button\" class=\"detail-action delete\" "
                               "data-row-act=\"delete\">&#x1F5D1; Delete</button></div>");
    }
    html += QStringLiteral("</div></div>\n");
    return html;
}

QString ProfilePageGenerator::inPlaceSwapJs(const QString &elementId, const QString &followUp,
                                            const QString &consoleTag) const
{
    // XMLHttpRequest and DOMParser: fetch() does not reach the local scheme in this engine.
    const QString url = assistantPageUrl();
    const QString separator =
        url.contains(QLatin1Char('?')) ? QStringLiteral("&t=") : QStringLiteral("?t=");
    // The part between the element's two comments when the file has them (a page of this
    // generator), else the element of the whole document parsed.
    return QStringLiteral(
               "(function(){var id=%1,tag=%2;var x=new XMLHttpRequest();"
               "x.open('GET',%3+Date.now());"
               "x.onload=function(){if(x.status!==0&&x.status!==200){console.error(tag+': HTTP '+"
               "x.status);return;}try{var t=document.getElementById(id);if(!t)return;"
               "var text=x.responseText,a='<!--tsv-swap:'+id+'-->',b='<!--/tsv-swap:'+id+'-->';"
               "var i=text.indexOf(a),j=text.indexOf(b);var inner=null;"
               "if(i>=0&&j>i){inner=text.slice(i+a.length,j);}else{var s=new DOMParser()"
               ".parseFromString(text,'text/html').getElementById(id);if(s)inner=s.innerHTML;}"
               "if(inner===null)return;t.innerHTML=inner;%4}catch(e){console.error(tag+': '+e);}};"
               "x.onerror=function(){console.error(tag+': the page could not be read');};"
               "x.send();})();")
        .arg(PageScript::singleQuoted(elementId), PageScript::singleQuoted(consoleTag),
             PageScript::singleQuoted(url + separator), followUp);
}

QString ProfilePageGenerator::assistantPageCss() const
{
    return assistantStyle();
}

QString ProfilePageGenerator::assistantPageJs() const
{
    // The tasks part comes with the tasks view; until then the digest and chat parts are the
    // whole script.
    static const QString script =
        resourceText(QStringLiteral(":/pages/email-assistant-digest.js")) + QLatin1Char('\n') +
        resourceText(QStringLiteral(":/pages/email-assistant-chat.js")) + QLatin1Char('\n') +
        resourceText(QStringLiteral(":/pages/email-assistant-tasks.js"));
    return script;
}
