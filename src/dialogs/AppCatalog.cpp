// The built-in app catalogue of the add-app dialog. Every host here is one of
// AppManager::knownCatalogHosts(), which decides the custom flag of apps stored without it.
#include "dialogs/AddAppDialog.h"

namespace {

CatalogApp app(const char *name, const char *url, const char *icon)
{
    return {QString::fromUtf8(name), QString::fromUtf8(url),
            QStringLiteral(":/icons/") + QString::fromUtf8(icon) + QStringLiteral(".svg")};
}

} // namespace

QList<CatalogApp> AddAppDialog::googleApps()
{
    return {
        app("Calendar", "https://calendar.google.com", "googlecalendar"),
        app("Contacts", "https://contacts.google.com", "googlecontacts"),
        app("Docs", "https://docs.google.com", "googledocs"),
        app("Drive", "https://drive.google.com", "googledrive"),
        app("Gemini", "https://gemini.google.com", "googlegemini"),
        app("Keep", "https://keep.google.com", "googlekeep"),
        app("Meet", "https://meet.google.com", "googlemeet"),
        app("Messages", "https://messages.google.com/web/", "googlemessages"),
        app("Photos", "https://photos.google.com", "googlephotos"),
        app("Sheets", "https://sheets.google.com", "googlesheets"),
        app("Slides", "https://slides.google.com", "googleslides"),
        app("Translate", "https://translate.google.com", "googletranslate"),
        app("Workspace", "https://workspace.google.com", "googleworkspace"),
        app("YouTube", "https://youtube.com", "youtube"),
        app("YT Music", "https://music.youtube.com", "youtubemusic"),
    };
}

QList<CatalogApp> AddAppDialog::microsoftApps()
{
    return {
        app("Outlook Calendar", "https://outlook.office365.com/calendar/", "outlookcalendar"),
        app("OneDrive", "https://onedrive.live.com", "onedrive"),
        app("Word Online", "https://www.office.com/launch/word", "word"),
        app("Excel Online", "https://www.office.com/launch/excel", "excel"),
        app("PowerPoint", "https://www.office.com/launch/powerpoint", "powerpoint"),
        app("OneNote", "https://www.onenote.com", "onenote"),
        app("Teams", "https://teams.microsoft.com", "teams"),
        app("LinkedIn", "https://www.linkedin.com", "linkedin"),
    };
}

QList<CatalogApp> AddAppDialog::yahooApps()
{
    return {
        app("Yahoo Finance", "https://finance.yahoo.com", "yahoofinance"),
        app("Yahoo News", "https://news.yahoo.com", "yahoonews"),
        app("Yahoo Sports", "https://sports.yahoo.com", "yahoosports"),
        app("Flickr", "https://www.flickr.com", "flickr"),
    };
}

QList<CatalogApp> AddAppDialog::appleApps()
{
    return {
        app("iCloud Drive", "https://www.icloud.com/iclouddrive/", "iclouddrive"),
        app("iCloud Notes", "https://www.icloud.com/notes/", "icloudnotes"),
        app("iCloud Photos", "https://www.icloud.com/photos/", "icloudphotos"),
        app("Pages", "https://www.icloud.com/pages/", "pages"),
        app("Numbers", "https://www.icloud.com/numbers/", "numbers"),
        app("Keynote", "https://www.icloud.com/keynote/", "keynote"),
    };
}

QList<CatalogApp> AddAppDialog::popularApps()
{
    return {
        app("Atlassian", "https://start.atlassian.com", "atlassian"),
        app("Bitbucket", "https://bitbucket.org", "bitbucket"),
        app("Bluesky", "https://bsky.app", "bluesky"),
        app("Discord", "https://discord.com/app", "discord"),
        app("Facebook", "https://facebook.com", "facebook"),
        app("GitHub", "https://github.com", "github"),
        app("Jira", "https://jira.atlassian.com", "jira"),
        app("QuickBooks", "https://quickbooks.intuit.com", "quickbooks"),
        app("Reddit", "https://reddit.com", "reddit"),
        app("Stack Exchange", "https://stackexchange.com", "stackexchange"),
        app("Stack Overflow", "https://stackoverflow.com", "stackoverflow"),
        app("Telegram", "https://web.telegram.org", "telegram"),
        app("TickTick", "https://ticktick.com/webapp", "ticktick"),
        app("WhatsApp", "https://web.whatsapp.com/", "whatsapp"),
        app("X", "https://x.com", "x"),
        app("Xero", "https://www.xero.com", "xero"),
    };
}

QList<CatalogSection> AddAppDialog::catalog()
{
    return {
        {QStringLiteral("google"), tr("GOOGLE APPS"), googleApps()},
        {QStringLiteral("microsoft"), tr("MICROSOFT APPS"), microsoftApps()},
        {QStringLiteral("yahoo"), tr("YAHOO APPS"), yahooApps()},
        {QStringLiteral("apple"), tr("APPLE APPS"), appleApps()},
        {QString(), tr("POPULAR APPS"), popularApps()},
    };
}
