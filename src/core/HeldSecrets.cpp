#include "core/HeldSecrets.h"

#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QUrl>

#include <algorithm>

namespace {

QMutex &secretsMutex()
{
    static QMutex mutex;
    return mutex;
}

QMap<QString, QString> &secrets()
{
    static QMap<QString, QString> held;
    return held;
}

} // namespace

namespace HeldSecrets {

void hold(const QString &name, const QString &value)
{
    QMutexLocker lock(&secretsMutex());
    if (value.isEmpty())
        secrets().remove(name);
    else
        secrets().insert(name, value);
}

QString scrubbed(const QString &text, const QStringList &extra)
{
    if (text.isEmpty())
        return text;
    QStringList values = extra;
    {
        QMutexLocker lock(&secretsMutex());
        values += secrets().values();
    }
    QStringList forms;
    for (const QString &value : std::as_const(values)) {
        if (value.isEmpty())
            continue;
        forms << value;
        const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(value));
        if (encoded != value)
            forms << encoded;
    }
    // A secret that holds another is masked first, or its remains would show.
    std::sort(forms.begin(), forms.end(),
              [](const QString &a, const QString &b) { return a.size() > b.size(); });
    QString result = text;
    const QString mask = QString::fromLatin1(Mask);
    for (const QString &form : std::as_const(forms))
        result.replace(form, mask);
    return result;
}

} // namespace HeldSecrets
