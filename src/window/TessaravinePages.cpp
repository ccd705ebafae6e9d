// The window's side of the generated pages: they live in PagesPart; what tests and the other
// subsystems call on the window is handed to it.
#include "window/Tessaravine.h"

#include "window/parts/PagesPart.h"

ProfilePageGenerator *Tessaravine::pageGenerator() const
{
    return m_pagesPart->generator();
}

BrowserWidget *Tessaravine::assistantView() const
{
    return m_pagesPart->assistantView();
}

QString Tessaravine::assistantActiveTab() const
{
    return m_pagesPart->assistantActiveTab();
}

QList<QWidget *> Tessaravine::claudeSignInWindows() const
{
    return m_pagesPart->claudeSignInWindows();
}

void Tessaravine::regenerateAssistantPage()
{
    m_pagesPart->regenerateAssistantPage();
}

void Tessaravine::swapAssistantPagePart(const QString &elementId, const QString &followUp,
                                        const QString &consoleTag)
{
    m_pagesPart->swapAssistantPagePart(elementId, followUp, consoleTag);
}

void Tessaravine::swapAssistantSearches()
{
    m_pagesPart->swapAssistantSearches();
}

ClaudeStatus Tessaravine::assistantClaudeStatus() const
{
    return m_pagesPart->assistantClaudeStatus();
}

void Tessaravine::injectTaskTemplates()
{
    m_pagesPart->injectTaskTemplates();
}

void Tessaravine::fetchAlarmSettings()
{
    m_pagesPart->fetchAlarmSettings();
}

QString Tessaravine::emailSearchQuery(const QString &query, const QString &from, const QString &to)
{
    return PagesPart::emailSearchQuery(query, from, to);
}

void Tessaravine::onOpenEmailRequested(const QString &providerEmail, const QString &messageId)
{
    m_pagesPart->onOpenEmailRequested(providerEmail, messageId);
}

void Tessaravine::onOpenCalendarUrl(const QString &url, const QString &accountEmail)
{
    m_pagesPart->onOpenCalendarUrl(url, accountEmail);
}

QString Tessaravine::emailWindowUrl(const QString &providerEmail, const QString &id)
{
    return PagesPart::emailWindowUrl(providerEmail, id);
}

QString Tessaravine::driveAccountFor(const QList<AssistantConnection> &connections,
                                     const QString &accountEmail)
{
    return PagesPart::driveAccountFor(connections, accountEmail);
}

void Tessaravine::onDriveSaveAttachment(const QString &providerEmail, const QString &messageId,
                                        const QString &attachmentId, const QString &fileName,
                                        const QString &mimeType)
{
    m_pagesPart->onDriveSaveAttachment(providerEmail, messageId, attachmentId, fileName, mimeType);
}

void Tessaravine::regenerateProfilePage(const QString &profileId)
{
    m_pagesPart->regenerateProfilePage(profileId);
}

void Tessaravine::showEmailAssistant()
{
    m_pagesPart->showEmailAssistant();
}

void Tessaravine::onProfileAssistantDisconnect(const QString &profileId, const QString &email)
{
    m_pagesPart->onProfileAssistantDisconnect(profileId, email);
}

void Tessaravine::onRerunSearchRequested(const QString &searchId)
{
    m_pagesPart->onRerunSearchRequested(searchId);
}
