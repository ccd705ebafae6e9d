#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <deque>
#include <functional>

namespace QKeychain {
class Job;
}
class QTimer;

// The platform's credential store (the Secret Service on Linux), service name "Tessaravine".
//
// Every operation is asynchronous and answers through its callback on the GUI thread, in the
// order the operations were asked for, each within timeout() of its start. A callback given with a
// context object is dropped when that object is gone by then.
//
// When no Secret Service answers (a headless session, a minimal desktop, a locked store whose
// prompt was refused), the secrets of this run are kept in this object's memory only:
// storeUnavailable() is emitted and one warning is logged, once. Nothing secret is ever written
// to a file or a log line by this class. Later reads of this run are served from memory; the
// next start asks the platform store again. A removal is always also sent to the platform store.
//
// The main window makes one and lends it to the features that keep secrets, so that all of them
// share one fallback and one warning.
class SecretStore : public QObject
{
    Q_OBJECT
public:
    using ReadCallback = std::function<void(bool found, const QString &value)>;
    // `persisted` is false when the value lives only in memory for this run.
    using WriteCallback = std::function<void(bool persisted)>;
    using RemoveCallback = std::function<void()>;

    static constexpr int DefaultTimeoutMs = 30000; // leaves time to answer an unlock prompt
    static const QString ServiceName;

    explicit SecretStore(QObject *parent = nullptr);
    ~SecretStore() override;

    void read(const QString &key, const QObject *context, ReadCallback done);
    void write(const QString &key, const QString &value, const QObject *context = nullptr,
               WriteCallback done = {});
    void remove(const QString &key, const QObject *context = nullptr, RemoveCallback done = {});

    // False once the platform store failed this run and secrets are kept in memory.
    bool isPersistent() const { return m_available; }

    void setTimeout(int ms) { m_timeoutMs = qMax(1, ms); }
    int timeout() const { return m_timeoutMs; }

Q_SIGNALS:
    void storeUnavailable();

private:
    enum class Kind { Read, Write, Remove };
    struct Operation
    {
        Kind kind = Kind::Read;
        QString key;
        QString value;
        QPointer<const QObject> context;
        bool hasContext = false;
        ReadCallback readDone;
        WriteCallback writeDone;
        RemoveCallback removeDone;
    };

    void enqueue(Operation operation);
    void startNext();
    void runFromMemory(Operation &operation);
    void onJobFinished(QKeychain::Job *job);
    void onJobTimedOut();
    void finishCurrent(bool succeeded, bool found, const QString &value);
    void markUnavailable(const QString &reason);
    void releaseJob();

    std::deque<Operation> m_queue;
    bool m_busy = false;
    QKeychain::Job *m_job = nullptr;
    QTimer *m_timeout = nullptr;
    int m_timeoutMs = DefaultTimeoutMs;
    bool m_available = true;
    QHash<QString, QString> m_memory;
};
