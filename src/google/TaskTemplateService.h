#pragma once

#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

class AccountManager;
class QNetworkAccessManager;
class QNetworkRequest;
namespace JsonFile {
class StoreFile;
}

// A recurring daily task the planner turns into a calendar event.
struct TaskTemplate
{
    QString id; // the server's; empty until the template is stored there
    QString name;
    int durationMinutes = 60;
    QList<int> days;          // 0 = Sunday ... 6 = Saturday; empty: every day
    QString calendarAccount;  // empty: the default calendar account
    QString preferredTime;    // "HH:mm", or empty
    QString notificationText; // announced by a meeting alarm in place of an equal summary
    bool active = true;

    // The same reading rules for the cache, the server's replies and the page's save command:
    // texts read as texts (anything else as empty), "durationMinutes" as a whole int or 60,
    // "active" as a boolean or true, each element of "days" as an int or 0. `idKey` names the id.
    static TaskTemplate fromJson(const QJsonObject &object,
                                 const QString &idKey = QStringLiteral("id"));
    // The cache form: all eight keys, empty texts included.
    QJsonObject toCacheJson() const;
    // The PUT form: "id" only with an id, the three optional texts only when not empty.
    QJsonObject toPutJson() const;
    // Whether it is due on `date` (active, and `days` empty or holding that weekday).
    bool isDueOn(const QDate &date) const;

    bool operator==(const TaskTemplate &other) const;
};

// The user's task templates, mirrored from "/api/assistant/tasks" on the product's API server into
// "assistant/task-templates.json" (compact, atomic) together with the default calendar account.
//
// The list changes only as a whole: from the cache at construction and from each successful
// fetch; saves and deletes go to the server and are followed by a fetch. A failed request keeps
// the list and the cache as they were. Requests are bounded (GoogleApi::send) and never retried.
class TaskTemplateService : public QObject
{
    Q_OBJECT

public:
    TaskTemplateService(AccountManager *accountManager, QObject *parent = nullptr);
    ~TaskTemplateService() override;

    void fetchTemplates();
    void saveTemplate(const TaskTemplate &task);
    void deleteTemplate(const QString &id);

    QList<TaskTemplate> todaysTasks() const;
    QList<TaskTemplate> tasksDueOn(const QDate &date) const;
    void setDefaultCalendarAccount(const QString &account);

    const QList<TaskTemplate> &templates() const { return m_templates; }
    QString defaultCalendarAccount() const { return m_defaultAccount; }
    QString cacheFilePath() const;

    // The log form of a PUT body: the compact JSON cut to at most `maxBytes` bytes, never inside
    // a UTF-8 sequence.
    static QByteArray logCut(const QByteArray &utf8, int maxBytes);

Q_SIGNALS:
    // After the list was replaced by a fetch (also by an empty one).
    void templatesChanged();
    void templateSaved(const QString &id);
    void templateDeleted(const QString &id);
    void error(const QString &message);

private:
    void loadCache();
    void saveCache();
    QUrl apiUrl(const QString &path) const;
    void addAuthHeader(QNetworkRequest &request) const;

    AccountManager *m_accountManager = nullptr;
    QNetworkAccessManager *m_network = nullptr;
    QList<TaskTemplate> m_templates;
    QString m_defaultAccount;
    std::unique_ptr<JsonFile::StoreFile> m_file;
};
