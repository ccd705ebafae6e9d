#pragma once

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QThreadPool>

// One text field of a submitted form, as the page's field tracking reports it.
struct FormHistoryField
{
    QString name;
    QString type;         // lower case; empty for no type
    QString autocomplete; // the field's own attribute, before field tracking turned it off
    QString value;
};

// Keeps the values typed into the pages' forms, per profile, in the profile's storage folder:
// "cef_cache/Profile_<id>/Web Data", an SQLite database (mode 0600, rollback journal) with the
// table "autofill" (name, value, value_lower, date_created, date_last_used, count; one row per
// name and value; Unix seconds). FormHistoryService reads it. The table has no row ids: its rows
// are stored in name order, so the values of one field name lie together on a few pages and a
// lookup on a fresh connection reads little of the file.
//
// Nothing secret is kept: password fields, fields whose own autocomplete marks them as off,
// passwords, one-time codes or card data, card-like numbers (13 to 19 digits), over-long names
// and values, and more than MaxFieldsPerReport fields of one form are dropped. A profile id that
// is not a valid one records nothing. A "Web Data" this program did not make (or cannot read) is
// left untouched, with one log line per file.
class FormHistoryStore : public QObject
{
    Q_OBJECT
public:
    explicit FormHistoryStore(QObject *parent = nullptr);
    // Waits for the reports still being written (see recordReportLater).
    ~FormHistoryStore() override;

    static constexpr int MaxFieldsPerReport = 50;
    static constexpr int MaxNameLength = 256;
    static constexpr int MaxValueLength = 1024;
    // PRAGMA application_id of the databases this program writes.
    static constexpr int ApplicationId = 0x54535657;
    // The field types whose values field assist offers again; nothing else is worth keeping.
    static bool isHistoryType(const QString &type);

    // The database of a profile: <application data>/cef_cache/Profile_<id>/Web Data.
    static QString webDataPath(const QString &profileId);

    // The fields of a page's report ({"fields": [{name, type, autocomplete, value}, ...]}), as
    // sent; an unreadable report gives none.
    static QList<FormHistoryField> parseReport(const QString &json);
    // Whether the field may be kept at all (see above; the per-report cap is record's).
    static bool isStorable(const FormHistoryField &field);

    // Records the storable fields of one submission under the profile at `now` (Unix seconds):
    // a new name and value gets count 1, a known one one more and a new date_last_used.
    // Returns how many rows were written; 0 also for every refusal.
    int record(const QString &profileId, const QList<FormHistoryField> &fields, qint64 now);
    int record(const QString &profileId, const QList<FormHistoryField> &fields);
    int recordReport(const QString &profileId, const QString &json);
    // recordReport on the store's own writer thread, so the disk's syncs never hold up the
    // window. Reports are written one after another, in the order they came.
    void recordReportLater(const QString &profileId, const QString &json);
    // Waits up to `limitMs` for the reports handed to recordReportLater; false when some are
    // still being written.
    bool waitForWrites(int limitMs);

private:
    QMutex m_refusedLock;
    QString m_refusedPath; // the last foreign file logged, so a busy form logs it once
    QThreadPool m_writer;  // one thread; last, so it has finished before the rest goes
};
