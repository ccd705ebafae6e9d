#include "SecretStore.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTimer>

#include <qt6keychain/keychain.h>

const QString SecretStore::ServiceName = QStringLiteral("Tessaravine");

SecretStore::SecretStore(QObject *parent)
    : QObject(parent)
    , m_timeout(new QTimer(this))
{
    m_timeout->setSingleShot(true);
    connect(m_timeout, &QTimer::timeout, this, &SecretStore::onJobTimedOut);
}

SecretStore::~SecretStore()
{
    releaseJob();
}

void SecretStore::read(const QString &key, const QObject *context, ReadCallback done)
{
    Operation operation;
    operation.kind = Kind::Read;
    operation.key = key;
    operation.context = context;
    operation.hasContext = context != nullptr;
    operation.readDone = std::move(done);
    enqueue(std::move(operation));
}

void SecretStore::write(const QString &key, const QString &value, const QObject *context,
                        WriteCallback done)
{
    Operation operation;
    operation.kind = Kind::Write;
    operation.key = key;
    operation.value = value;
    operation.context = context;
    operation.hasContext = context != nullptr;
    operation.writeDone = std::move(done);
    enqueue(std::move(operation));
}

void SecretStore::remove(const QString &key, const QObject *context, RemoveCallback done)
{
    Operation operation;
    operation.kind = Kind::Remove;
    operation.key = key;
    operation.context = context;
    operation.hasContext = context != nullptr;
    operation.removeDone = std::move(done);
    enqueue(std::move(operation));
}

void SecretStore::enqueue(Operation operation)
{
    m_queue.push_back(std::move(operation));
    // Always answer from the event loop, never from inside the caller's own call.
    QMetaObject::invokeMethod(this, &SecretStore::startNext, Qt::QueuedConnection);
}

void SecretStore::startNext()
{
    if (m_busy || m_queue.empty()) {
        return;
    }
    Operation &operation = m_queue.front();
    // A removal still goes to the platform store after a failure: a credential meant to be gone
    // (a sign-out) must not come back at the next start just because one earlier call failed.
    const bool fromMemory = (!m_available && operation.kind != Kind::Remove) ||
                            (operation.kind == Kind::Read && m_memory.contains(operation.key));
    if (fromMemory) {
        runFromMemory(operation);
        return;
    }

    QKeychain::Job *job = nullptr;
    switch (operation.kind) {
    case Kind::Read:
        job = new QKeychain::ReadPasswordJob(ServiceName, this);
        break;
    case Kind::Write: {
        auto *writeJob = new QKeychain::WritePasswordJob(ServiceName, this);
        writeJob->setTextData(operation.value);
        job = writeJob;
        break;
    }
    case Kind::Remove:
        job = new QKeychain::DeletePasswordJob(ServiceName, this);
        break;
    }
    // Never the library's plain-file fallback: a secret must not land in a settings file.
    job->setInsecureFallback(false);
    job->setAutoDelete(false);
    job->setKey(operation.key);
    connect(job, &QKeychain::Job::finished, this, &SecretStore::onJobFinished);
    m_job = job;
    m_busy = true;
    m_timeout->start(m_timeoutMs);
    job->start();
}

void SecretStore::runFromMemory(Operation &operation)
{
    m_busy = true;
    switch (operation.kind) {
    case Kind::Read: {
        const auto it = m_memory.constFind(operation.key);
        const bool found = it != m_memory.constEnd();
        finishCurrent(true, found, found ? *it : QString());
        break;
    }
    case Kind::Write:
        m_memory.insert(operation.key, operation.value);
        finishCurrent(false, false, QString());
        break;
    case Kind::Remove:
        m_memory.remove(operation.key);
        finishCurrent(true, false, QString());
        break;
    }
}

void SecretStore::onJobFinished(QKeychain::Job *job)
{
    if (job != m_job) {
        return;
    }
    m_timeout->stop();
    const QKeychain::Error error = job->error();
    const QString errorText = job->errorString();
    QString value;
    if (error == QKeychain::NoError) {
        if (auto *readJob = qobject_cast<QKeychain::ReadPasswordJob *>(job)) {
            value = readJob->textData();
        }
    }
    m_job = nullptr;
    job->deleteLater();

    Operation &operation = m_queue.front();
    if (error == QKeychain::NoError ||
        (error == QKeychain::EntryNotFound && operation.kind != Kind::Write)) {
        const bool found = operation.kind == Kind::Read && error == QKeychain::NoError;
        if (operation.kind != Kind::Read) {
            m_memory.remove(operation.key);
        }
        finishCurrent(true, found, value);
        return;
    }
    markUnavailable(errorText.isEmpty() ? QStringLiteral("error %1").arg(int(error)) : errorText);
    runFromMemory(operation);
}

void SecretStore::onJobTimedOut()
{
    if (!m_job) {
        return;
    }
    releaseJob();
    markUnavailable(QStringLiteral("no answer within %1 ms").arg(m_timeoutMs));
    runFromMemory(m_queue.front());
}

// A job still waiting on the bus keeps a pointer for its reply inside the library, so it must
// not be deleted before it ends: it is handed to the application and deletes itself when it does.
void SecretStore::releaseJob()
{
    if (!m_job) {
        return;
    }
    disconnect(m_job, nullptr, this, nullptr);
    m_job->setAutoDelete(true);
    m_job->setParent(QCoreApplication::instance());
    m_job = nullptr;
}

void SecretStore::finishCurrent(bool succeeded, bool found, const QString &value)
{
    Operation operation = std::move(m_queue.front());
    m_queue.pop_front();
    m_busy = false;
    if (!m_queue.empty()) {
        QMetaObject::invokeMethod(this, &SecretStore::startNext, Qt::QueuedConnection);
    }
    if (operation.hasContext && !operation.context) {
        return;
    }
    switch (operation.kind) {
    case Kind::Read:
        if (operation.readDone) {
            operation.readDone(found, value);
        }
        break;
    case Kind::Write:
        if (operation.writeDone) {
            operation.writeDone(succeeded);
        }
        break;
    case Kind::Remove:
        if (operation.removeDone) {
            operation.removeDone();
        }
        break;
    }
}

void SecretStore::markUnavailable(const QString &reason)
{
    if (!m_available) {
        return;
    }
    m_available = false;
    qWarning().noquote() << "[SecretStore] The system credential store is not available (" +
                                reason +
                                "); secrets are kept in memory for this run only and are not "
                                "saved";
    Q_EMIT storeUnavailable();
}
