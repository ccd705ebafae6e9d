#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// Offers, for a focused text field, the values typed into fields of the same name before: the
// form history of the field's profile ("Web Data", see FormHistoryStore).
//
// Every call opens its own read-only, immutable connection (no lock, no file handle kept between
// focus events) and closes it again; a missing, damaged or foreign file gives no suggestions and
// is never changed.
class FormHistoryService : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxSuggestions = 8;

    explicit FormHistoryService(QObject *parent = nullptr);
    ~FormHistoryService() override;

    QString webDataPathForProfile(const QString &profileId) const;
    // At most MaxSuggestions stored values of the field name (exact, case-sensitive), most used
    // first, then most recently used; blanks are dropped after the limit, the rest trimmed.
    QStringList suggestionsFor(const QString &profileId, const QString &fieldName) const;
};
