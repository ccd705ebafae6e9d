#include "PasswordManagerService.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEventLoop>
#include <QFileInfo>
#include <QHash>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include "core/NavLog.h"
#include "core/PrivateFiles.h"
#include "platform/SecretStore.h"

#include <libpsl.h>

#include <csignal>
#include <memory>
#include <sys/prctl.h>
#include <unistd.h>

const QString PasswordManagerService::SessionKeyName = QStringLiteral("bitwardenSessionKey");
const QString PasswordManagerService::PasswordVariable = QStringLiteral("TSV_BW_MASTER_PASSWORD");

namespace {

const char ListFormat[] = "--format=%ai\t%al\t%an\t%au";

QString reasonOf(const QByteArray &stderrData)
{
    return QString::fromUtf8(stderrData).trimmed().left(100);
}

bool isOption(const QString &value)
{
    return value.startsWith(QLatin1Char('-'));
}

QString locate(const QString &bundled, const QString &name, QString &cache)
{
    if (!cache.isEmpty())
        return cache;
    if (QFileInfo(bundled).isExecutable()) {
        cache = bundled;
        return cache;
    }
    cache = QStandardPaths::findExecutable(name);
    return cache;
}

// The Public Suffix List as the system ships it; null when there is no list, and then whole hosts
// are compared.
const psl_ctx_t *suffixList()
{
    static const psl_ctx_t *list = [] {
        const psl_ctx_t *latest = psl_latest(nullptr);
        if (!latest)
            qWarning() << "[PasswordManager] no Public Suffix List; comparing whole hosts";
        return latest;
    }();
    return list;
}

// Which password managers are set up is the owner's business alone, like every file of the
// program. The settings are written through a new file with the umask's rights, so the file is
// narrowed again after each write.
void syncPrivately(QSettings &settings)
{
    PrivateFiles::makeFolder(QFileInfo(settings.fileName()).absolutePath());
    PrivateFiles::narrow(settings.fileName());
    settings.sync();
    PrivateFiles::narrow(settings.fileName());
}

// The tool runs going now, each with what ends its wait; touched on the GUI thread only.
QHash<QProcess *, std::function<void()>> &liveRuns()
{
    static QHash<QProcess *, std::function<void()>> runs;
    return runs;
}
bool s_runsEnded = false;

// Each tool gets a process group of its own, so that a kill reaches whatever it started too (the
// node a wrapper script starts), and dies with this program even when that is killed.
void prepareTool(QProcess &process)
{
    const pid_t parent = ::getpid();
    process.setChildProcessModifier([parent] {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(127); // the program ended before the signal was asked for
    });
}

void killTool(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    const qint64 pid = process.processId();
    if (pid > 0)
        ::kill(-pid_t(pid), SIGKILL);
    process.kill();
}

// Keeps `process` on the list of live runs until it is destroyed; `ended` runs when
// endAllRuns() kills it.
void trackTool(QProcess *process, std::function<void()> ended = {})
{
    liveRuns().insert(process, std::move(ended));
    QObject::connect(process, &QObject::destroyed, [process] { liveRuns().remove(process); });
}

bool refusedAtQuit(const QString &program, const QStringList &args)
{
    if (!s_runsEnded)
        return false;
    qInfo().noquote() << "[PasswordManager]" << QFileInfo(program).fileName() << args.value(0)
                      << "not started: the program is quitting";
    return true;
}

} // namespace

void PasswordManagerService::endAllRuns()
{
    s_runsEnded = true;
    const auto runs = liveRuns();
    if (!runs.isEmpty())
        qInfo("[PasswordManager] quitting: %lld tool run(s) stopped", qlonglong(runs.size()));
    for (auto it = runs.cbegin(); it != runs.cend(); ++it) {
        killTool(*it.key());
        if (it.value())
            it.value()();
    }
}

void PasswordManagerService::allowRuns()
{
    s_runsEnded = false;
}

bool PasswordManagerService::runsEnded()
{
    return s_runsEnded;
}

PasswordManagerService::PasswordManagerService(SecretStore *secretStore, QObject *parent)
    : QObject(parent)
    , m_secretStore(secretStore)
{
    m_statusTimer = new QTimer(this);
    connect(m_statusTimer, &QTimer::timeout, this, &PasswordManagerService::checkStatus);
    connect(this, &PasswordManagerService::lastPassStatusChanged, this,
            &PasswordManagerService::clearLastPassListing);
    loadSettings();
}

PasswordManagerService::~PasswordManagerService()
{
    m_statusTimer->stop();
    clearPending();
    saveSettings();
}

// --- settings and session key ---------------------------------------------------------------

void PasswordManagerService::loadSettings()
{
    QSettings settings;
    m_lastPassConfigured = settings.value(QStringLiteral("lastPassConfigured"), false).toBool();
    m_bitwardenConfigured = settings.value(QStringLiteral("bitwardenConfigured"), false).toBool();
    m_dontAsk = settings.value(QStringLiteral("dontAskPasswordManager"), false).toBool();

    // A key an older version left in the plain settings moves to the secure store; the plain
    // copy goes at once, even when the secure store only keeps it in memory for this run.
    const QString plainKey = settings.value(SessionKeyName).toString();
    if (settings.contains(SessionKeyName)) {
        settings.remove(SessionKeyName);
        syncPrivately(settings);
    }
    if (!m_secretStore) {
        m_sessionKey = plainKey;
        m_sessionKeyLoaded = true;
        return;
    }
    m_sessionKeyLoaded = false;
    m_secretStore->read(SessionKeyName, this, [this, plainKey](bool found, const QString &value) {
        if (found && !value.isEmpty()) {
            m_sessionKey = value;
        } else if (!plainKey.isEmpty()) {
            m_sessionKey = plainKey;
            m_secretStore->write(SessionKeyName, plainKey);
        }
        m_sessionKeyLoaded = true;
        const auto waiting = std::exchange(m_waitingForKey, {});
        for (const auto &run : waiting)
            run();
    });
}

void PasswordManagerService::saveSettings()
{
    QSettings settings;
    settings.setValue(QStringLiteral("lastPassConfigured"), m_lastPassConfigured);
    settings.setValue(QStringLiteral("bitwardenConfigured"), m_bitwardenConfigured);
    settings.setValue(QStringLiteral("dontAskPasswordManager"), m_dontAsk);
    settings.remove(SessionKeyName);
    syncPrivately(settings);
    // Before the first read answered, the stored key is not known yet and must not be replaced.
    if (!m_secretStore || !m_sessionKeyLoaded)
        return;
    if (m_sessionKey.isEmpty())
        m_secretStore->remove(SessionKeyName);
    else
        m_secretStore->write(SessionKeyName, m_sessionKey);
}

void PasswordManagerService::setDontAskPasswordManager(bool dontAsk)
{
    m_dontAsk = dontAsk;
    saveSettings();
}

void PasswordManagerService::setBitwardenSessionKey(const QString &key)
{
    m_sessionKey = key;
    m_sessionKeyLoaded = true;
    saveSettings();
}

void PasswordManagerService::afterSessionKey(std::function<void()> run)
{
    if (m_sessionKeyLoaded)
        run();
    else
        m_waitingForKey.append(std::move(run));
}

bool PasswordManagerService::waitForSessionKey()
{
    if (m_sessionKeyLoaded)
        return true;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    afterSessionKey([&loop] { loop.quit(); });
    limit.start(m_secretStore ? m_secretStore->timeout() + 1000 : 1000);
    loop.exec();
    return m_sessionKeyLoaded;
}

// --- tools and environments -----------------------------------------------------------------

QString PasswordManagerService::bundledBinDir() const
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/tessaravine/bin");
}

QString PasswordManagerService::bundledCertFilePath() const
{
    return QCoreApplication::applicationDirPath() +
           QStringLiteral("/../share/tessaravine/certs/cacert.pem");
}

QString PasswordManagerService::getLastPassPath() const
{
    return locate(bundledBinDir() + QStringLiteral("/lpass"), QStringLiteral("lpass"),
                  m_lastPassPath);
}

QString PasswordManagerService::getBitwardenPath() const
{
    return locate(bundledBinDir() + QStringLiteral("/bw"), QStringLiteral("bw"), m_bitwardenPath);
}

QProcessEnvironment PasswordManagerService::lastPassEnvironment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (QFileInfo(bundledBinDir()).isDir())
        env.insert(QStringLiteral("LD_LIBRARY_PATH"), bundledBinDir());
    env.insert(QStringLiteral("LPASS_DISABLE_PINENTRY"), QStringLiteral("1"));
    env.insert(QStringLiteral("LPASS_AGENT_TIMEOUT"), QStringLiteral("0"));
    if (QFileInfo::exists(bundledCertFilePath()))
        env.insert(QStringLiteral("SSL_CERT_FILE"), bundledCertFilePath());
    return env;
}

QProcessEnvironment PasswordManagerService::bitwardenEnvironment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("BW_SESSION"));
    if (!m_sessionKey.isEmpty())
        env.insert(QStringLiteral("BW_SESSION"), m_sessionKey);
    if (QFileInfo::exists(bundledCertFilePath()))
        env.insert(QStringLiteral("SSL_CERT_FILE"), bundledCertFilePath());
    return env;
}

QProcessEnvironment PasswordManagerService::withPassword(const QString &password) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(PasswordVariable, password);
    return env;
}

// --- bounded runs ---------------------------------------------------------------------------

PasswordManagerService::RunResult
PasswordManagerService::runBlocking(const QString &program, const QStringList &args,
                                    const QProcessEnvironment &env, int limitMs,
                                    qint64 maxOutputBytes)
{
    RunResult result;
    if (refusedAtQuit(program, args))
        return result;
    // Declared before the process: the tracked run's callback uses them until the process's
    // destructor takes it off the list of live runs.
    QEventLoop loop;
    bool tooMuch = false;
    bool ended = false;
    QProcess process;
    prepareTool(process);
    process.setProcessEnvironment(env);
    process.setStandardInputFile(QProcess::nullDevice());
    const auto collect = [&] {
        result.out += process.readAllStandardOutput();
        result.err += process.readAllStandardError();
        if (result.out.size() + result.err.size() > maxOutputBytes) {
            tooMuch = true;
            loop.quit();
        }
    };
    QObject::connect(&process, &QProcess::readyReadStandardOutput, &loop, collect);
    QObject::connect(&process, &QProcess::readyReadStandardError, &loop, collect);
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&loop](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            loop.quit();
    });
    QTimer limit;
    limit.setSingleShot(true);
    limit.setTimerType(Qt::PreciseTimer);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    trackTool(&process, [&] {
        ended = true;
        loop.quit();
    });
    limit.start(limitMs);
    process.start(program, args);
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    if (process.error() == QProcess::FailedToStart) {
        qWarning().noquote() << "[PasswordManager] could not start" << QFileInfo(program).fileName()
                             << args.value(0);
        return result;
    }
    result.started = true;
    if (process.state() != QProcess::NotRunning || ended) {
        if (!ended)
            qWarning().noquote() << "[PasswordManager]" << QFileInfo(program).fileName()
                                 << args.value(0)
                                 << (tooMuch ? "printed too much; stopped" : "timed out; stopped");
        killTool(process);
        process.waitForFinished(1000);
        return result;
    }
    collect();
    result.finished = !tooMuch && process.exitStatus() == QProcess::NormalExit;
    result.exitCode = process.exitCode();
    return result;
}

QProcess *PasswordManagerService::startBounded(const QString &program, const QStringList &args,
                                               const QProcessEnvironment &env,
                                               QProcess::ProcessChannelMode mode, int limitMs,
                                               Finished done)
{
    auto *process = new QProcess(this);
    prepareTool(*process);
    trackTool(process);
    process->setProcessEnvironment(env);
    process->setProcessChannelMode(mode);
    process->setStandardInputFile(QProcess::nullDevice());
    auto *limit = new QTimer(process);
    limit->setSingleShot(true);
    auto timedOut = std::make_shared<bool>(false);
    const QString tool = QFileInfo(program).fileName() + QLatin1Char(' ') + args.value(0);
    connect(limit, &QTimer::timeout, process, [process, timedOut, tool] {
        *timedOut = true;
        qWarning().noquote() << "[PasswordManager]" << tool << "timed out; stopped";
        process->kill();
    });
    connect(process, &QProcess::readyReadStandardOutput, process, [process, timedOut, tool] {
        if (process->bytesAvailable() > MaxOutputBytes && !*timedOut) {
            *timedOut = true;
            qWarning().noquote() << "[PasswordManager]" << tool << "printed too much; stopped";
            process->kill();
        }
    });
    connect(process, &QProcess::finished, this, [process, timedOut, done] {
        done(process, !*timedOut && process->exitStatus() == QProcess::NormalExit);
        process->deleteLater();
    });
    connect(process, &QProcess::errorOccurred, this,
            [process, tool, done](QProcess::ProcessError e) {
                if (e == QProcess::FailedToStart) {
                    qWarning().noquote() << "[PasswordManager] could not start" << tool;
                    done(process, false);
                    process->deleteLater();
                }
            });
    if (refusedAtQuit(program, args)) {
        QTimer::singleShot(0, process, [process, done] {
            done(process, false);
            process->deleteLater();
        });
        return process;
    }
    process->start(program, args);
    limit->start(limitMs);
    return process;
}

// --- status ---------------------------------------------------------------------------------

void PasswordManagerService::setLastPassLoggedIn(bool loggedIn)
{
    if (m_lastPassLoggedIn == loggedIn)
        return;
    m_lastPassLoggedIn = loggedIn;
    Q_EMIT lastPassStatusChanged(loggedIn);
}

void PasswordManagerService::setBitwardenUnlocked(bool unlocked)
{
    if (m_bitwardenUnlocked == unlocked)
        return;
    m_bitwardenUnlocked = unlocked;
    Q_EMIT bitwardenStatusChanged(unlocked);
}

void PasswordManagerService::checkStatus()
{
    if (m_lastPassConfigured) {
        const QString lpass = getLastPassPath();
        if (!lpass.isEmpty()) {
            startBounded(lpass, {QStringLiteral("status")}, lastPassEnvironment(),
                         QProcess::MergedChannels, m_runLimitMs,
                         [this](QProcess *process, bool inTime) {
                             if (!inTime)
                                 return;
                             const QString out = QString::fromUtf8(process->readAll());
                             if (process->exitCode() == 0)
                                 setLastPassLoggedIn(true);
                             else if (out.contains(QLatin1String("Not logged in")))
                                 setLastPassLoggedIn(false);
                         });
        }
    }
    if (m_bitwardenConfigured) {
        const QString bw = getBitwardenPath();
        if (!bw.isEmpty()) {
            afterSessionKey([this, bw] {
                startBounded(
                    bw, {QStringLiteral("status")}, bitwardenEnvironment(),
                    QProcess::SeparateChannels, m_runLimitMs,
                    [this](QProcess *process, bool inTime) {
                        if (!inTime)
                            return;
                        const QJsonObject status =
                            QJsonDocument::fromJson(process->readAllStandardOutput()).object();
                        setBitwardenUnlocked(status.value(QLatin1String("status")).toString() ==
                                             QLatin1String("unlocked"));
                    });
            });
        }
    }
    Q_EMIT statusCheckComplete();
}

void PasswordManagerService::startPeriodicStatusCheck(int intervalMs)
{
    m_statusTimer->start(intervalMs);
}

void PasswordManagerService::stopPeriodicStatusCheck()
{
    m_statusTimer->stop();
}

void PasswordManagerService::disconnectLastPass()
{
    const QString lpass = getLastPassPath();
    if (lpass.isEmpty())
        return;
    runBlocking(lpass, {QStringLiteral("logout"), QStringLiteral("--force")}, lastPassEnvironment(),
                10000);
    m_lastPassLoggedIn = false;
    saveSettings();
    Q_EMIT lastPassStatusChanged(false);
}

void PasswordManagerService::disconnectBitwarden()
{
    const QString bw = getBitwardenPath();
    if (bw.isEmpty())
        return;
    waitForSessionKey();
    runBlocking(bw, {QStringLiteral("lock")}, bitwardenEnvironment(), 10000);
    m_bitwardenUnlocked = false;
    m_sessionKey.clear();
    m_sessionKeyLoaded = true;
    saveSettings();
    Q_EMIT bitwardenStatusChanged(false);
}

// --- listing, matching, details -------------------------------------------------------------

QList<LastPassEntry> parseLastPassListing(const QString &text)
{
    QList<LastPassEntry> entries;
    const auto lines = QStringView(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    entries.reserve(lines.size());
    for (const QStringView line : lines) {
        const auto fields = line.split(QLatin1Char('\t'));
        if (fields.size() < 3)
            continue;
        LastPassEntry entry;
        entry.id = fields[0].trimmed().toString();
        if (entry.id.isEmpty())
            continue;
        entry.url = fields[1].trimmed().toString();
        entry.name = fields[2].trimmed().toString();
        if (fields.size() > 3) {
            const qsizetype start = fields[3].data() - line.data();
            entry.username = line.mid(start).trimmed().toString();
        }
        entries.append(entry);
    }
    return entries;
}

QList<LastPassEntry> filterLastPassEntries(const QList<LastPassEntry> &entries,
                                           const QString &query)
{
    const QString q = query.trimmed();
    QList<LastPassEntry> found;
    if (q.isEmpty())
        return found;
    for (const LastPassEntry &entry : entries) {
        if (entry.name.contains(q, Qt::CaseInsensitive) ||
            entry.url.contains(q, Qt::CaseInsensitive) ||
            entry.username.contains(q, Qt::CaseInsensitive))
            found.append(entry);
    }
    return found;
}

LastPassEntryDetails parseLastPassEntryDetails(const QByteArray &bytes, QStringList *keys)
{
    LastPassEntryDetails details;
    const QJsonArray array = QJsonDocument::fromJson(bytes).array();
    if (array.isEmpty() || !array.first().isObject())
        return details;
    const QJsonObject object = array.first().toObject();
    if (keys)
        *keys = object.keys();
    details.id = object.value(QLatin1String("id")).toString();
    if (details.id.isEmpty())
        return details;
    const auto text = [&object](const char *key) {
        return object.value(QLatin1String(key)).toString();
    };
    details.name = text("name");
    details.group = text("group");
    details.username = text("username");
    details.password = text("password");
    details.url = text("url");
    details.note = text("note");
    details.lastModifiedGmt = text("last_modified_gmt");
    details.ok = true;
    return details;
}

QString PasswordManagerService::registrableDomain(const QString &host)
{
    QString h = host.trimmed().toLower();
    if (h.endsWith(QLatin1Char('.')))
        h.chop(1);
    if (h.isEmpty())
        return h;
    // Every fill click asks this for each entry of the vault: split only what needs it.
    QString joined = h;
    if (h.startsWith(QLatin1Char('.')) || h.contains(QLatin1String("..")))
        joined = h.split(QLatin1Char('.'), Qt::SkipEmptyParts).join(QLatin1Char('.'));
    if (!joined.contains(QLatin1Char('.')))
        return h;
    // An address names one machine: only the same address is the same site.
    const QChar last = h.back();
    if (last.isDigit() || last == QLatin1Char(']') || h.contains(QLatin1Char(':'))) {
        QString bare = h;
        if (bare.startsWith(QLatin1Char('[')) && bare.endsWith(QLatin1Char(']')))
            bare = bare.mid(1, bare.size() - 2);
        if (!QHostAddress(bare).isNull())
            return h;
    }
    const psl_ctx_t *list = suffixList();
    if (!list)
        return joined;
    const QByteArray utf8 = joined.toUtf8();
    const char *domain = psl_registrable_domain(list, utf8.constData());
    // A host that is itself a public suffix (co.uk, github.io) stays whole.
    return domain ? QString::fromUtf8(domain) : joined;
}

QString PasswordManagerService::entryHostOf(const QString &url)
{
    QString u = url;
    if (!u.isEmpty() && !u.contains(QLatin1String("://")))
        u.prepend(QLatin1String("http://"));
    return registrableDomain(QUrl(u, QUrl::TolerantMode).host(QUrl::FullyDecoded));
}

QString PasswordManagerService::pageLabelOf(const QString &domain)
{
    return domain.section(QLatin1Char('.'), 0, 0);
}

LastPassMatch PasswordManagerService::matchFor(const LastPassEntry &entry,
                                               const QString &pageDomain)
{
    LastPassMatch match;
    match.id = entry.id;
    match.name = entry.name;
    match.username = entry.username;
    match.entryHost = entryHostOf(entry.url);
    match.exact = !match.entryHost.isEmpty() && match.entryHost == pageDomain;
    return match;
}

PasswordManagerService::ListingRun PasswordManagerService::runListing(const QString &syncArg) const
{
    ListingRun run;
    const RunResult result = runBlocking(getLastPassPath(),
                                         {QStringLiteral("ls"), QString::fromLatin1(ListFormat),
                                          syncArg, QStringLiteral("--color=never")},
                                         lastPassEnvironment(), 30000);
    run.entries = parseLastPassListing(QString::fromUtf8(result.out));
    run.ok = result.ok();
    if (!run.ok)
        run.reason = result.finished ? reasonOf(result.err) : QStringLiteral("no answer in time");
    return run;
}

QList<LastPassEntry> PasswordManagerService::listLastPassEntries(bool sync)
{
    if (getLastPassPath().isEmpty() || !m_lastPassLoggedIn)
        return {};
    ListingRun run;
    if (!sync) {
        run = runListing(QStringLiteral("--sync=no"));
    } else {
        m_syncState = 0;
        run = runListing(QStringLiteral("--sync=now"));
        if (!run.ok) {
            navLog(QStringLiteral("LP_SYNC_FAIL: reason=%1").arg(run.reason));
            run = runListing(QStringLiteral("--sync=no"));
            m_syncState = 1;
            if (!run.ok) {
                navLog(QStringLiteral("LP_SYNC_FALLBACK_FAIL: reason=%1").arg(run.reason));
                m_syncState = 2;
            }
        }
    }
    if (run.ok) {
        m_listing = run.entries;
        m_listingLoaded = true;
    }
    return run.entries;
}

QList<LastPassMatch> PasswordManagerService::fetchLastPassEntries(const QString &pageUrl, bool sync)
{
    const QString pageDomain =
        registrableDomain(QUrl(pageUrl, QUrl::TolerantMode).host(QUrl::FullyDecoded));
    if (pageDomain.isEmpty())
        return {};
    const QString label = pageLabelOf(pageDomain);
    QList<LastPassMatch> matches;
    const QList<LastPassEntry> entries = listLastPassEntries(sync);
    for (const LastPassEntry &entry : entries) {
        const LastPassMatch match = matchFor(entry, pageDomain);
        if (match.exact || (match.entryHost.isEmpty() && label.size() >= 3 &&
                            entry.name.contains(label, Qt::CaseInsensitive)))
            matches.append(match);
    }
    return matches;
}

QList<LastPassEntry> PasswordManagerService::searchLastPassEntries(const QString &query)
{
    if (!m_listingLoaded)
        listLastPassEntries(false);
    return filterLastPassEntries(m_listing, query);
}

void PasswordManagerService::refreshLastPassListing()
{
    listLastPassEntries(true);
}

void PasswordManagerService::clearLastPassListing()
{
    m_listing.clear();
    m_listingLoaded = false;
    m_syncState = 0;
}

LastPassEntryDetails PasswordManagerService::fetchLastPassEntryDetails(const QString &id)
{
    const QString lpass = getLastPassPath();
    if (lpass.isEmpty() || !m_lastPassLoggedIn || id.isEmpty() || isOption(id))
        return {};
    const RunResult result = runBlocking(
        lpass, {QStringLiteral("show"), QStringLiteral("--json"), QStringLiteral("--sync=no"), id},
        lastPassEnvironment(), 10000);
    if (!result.ok()) {
        LastPassEntryDetails failed;
        failed.error = result.finished ? reasonOf(result.err) : QStringLiteral("no answer in time");
        navLog(QStringLiteral("LP_DETAILS_FAIL: entry=%1 reason=%2").arg(id, failed.error));
        return failed;
    }
    QStringList keys;
    const LastPassEntryDetails details = parseLastPassEntryDetails(result.out, &keys);
    if (!m_detailsKeysLogged) {
        navLog(QStringLiteral("LP_DETAILS_KEYS: %1").arg(keys.join(QLatin1Char(','))));
        m_detailsKeysLogged = true;
    }
    if (!details.ok)
        navLog(QStringLiteral("LP_DETAILS_FAIL: unparsed, entry=%1").arg(id));
    return details;
}

QJsonArray PasswordManagerService::fetchBitwardenItems(const QString &pageUrl)
{
    const QString bw = getBitwardenPath();
    if (bw.isEmpty() || !m_bitwardenUnlocked)
        return {};
    QString host = QUrl(pageUrl, QUrl::TolerantMode).host(QUrl::FullyDecoded);
    if (host.startsWith(QLatin1String("www.")))
        host = host.mid(4);
    if (host.isEmpty() || isOption(host))
        return {};
    waitForSessionKey();
    const RunResult result = runBlocking(
        bw, {QStringLiteral("list"), QStringLiteral("items"), QStringLiteral("--url"), host},
        bitwardenEnvironment(), 30000);
    return QJsonDocument::fromJson(result.out).array();
}

QPair<QString, QString> PasswordManagerService::fetchBitwardenCredentials(const QString &itemId)
{
    const QString bw = getBitwardenPath();
    if (bw.isEmpty() || !m_bitwardenUnlocked || itemId.isEmpty() || isOption(itemId))
        return {};
    waitForSessionKey();
    const RunResult result = runBlocking(
        bw, {QStringLiteral("get"), QStringLiteral("item"), itemId}, bitwardenEnvironment(), 10000);
    const QJsonObject login =
        QJsonDocument::fromJson(result.out).object().value(QLatin1String("login")).toObject();
    return {login.value(QLatin1String("username")).toString(),
            login.value(QLatin1String("password")).toString()};
}

// --- logins ---------------------------------------------------------------------------------

void PasswordManagerService::clearPending()
{
    m_pendingEmail.clear();
    m_pendingPassword.fill(QLatin1Char(' '));
    m_pendingPassword.clear();
    m_collected.clear();
    m_examined = 0;
}

void PasswordManagerService::loginLastPassAsync(const QString &email, const QString &password)
{
    const QString lpass = getLastPassPath();
    if (lpass.isEmpty()) {
        Q_EMIT lastPassLoginFailed(tr("LastPass CLI not found"));
        return;
    }
    cancelLogin();
    if (email.trimmed().isEmpty() || isOption(email.trimmed())) {
        Q_EMIT lastPassLoginFailed(tr("Invalid email or master password"));
        return;
    }
    m_pendingEmail = email.trimmed();
    m_pendingPassword = password;
    m_awaitingCode = false;

    auto *process = new QProcess(this);
    prepareTool(*process);
    trackTool(process);
    m_lastPassLogin = process;
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->setProcessEnvironment(lastPassEnvironment());
    connect(process, &QProcess::readyRead, this,
            &PasswordManagerService::handleLastPassLoginOutput);
    connect(process, &QProcess::finished, this, &PasswordManagerService::finishLastPassLogin);
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart && process == m_lastPassLogin) {
            qWarning() << "[PasswordManager] could not start lpass login";
            finishLastPassLogin();
        }
    });
    process->start(lpass, {QStringLiteral("login"), QStringLiteral("--trust"),
                           QStringLiteral("--color=never"), m_pendingEmail});
    const QPointer<QProcess> started = process;
    QTimer::singleShot(m_lastPassLoginLimitMs, this, [this, started] {
        if (started && started == m_lastPassLogin && started->state() != QProcess::NotRunning) {
            qWarning() << "[PasswordManager] lpass login timed out; stopped";
            started->kill();
        }
    });
}

void PasswordManagerService::handleLastPassLoginOutput()
{
    QProcess *process = m_lastPassLogin;
    if (!process)
        return;
    m_collected += QString::fromUtf8(process->readAll());
    if (m_collected.size() > MaxOutputBytes) {
        qWarning() << "[PasswordManager] lpass login printed too much; stopped";
        process->kill();
        return;
    }
    // Only output not yet examined counts, so a prompt split across reads is answered once.
    const QString piece = m_collected.mid(m_examined);
    bool matched = false;
    const auto has = [&piece](const char *text) {
        return piece.contains(QLatin1String(text), Qt::CaseInsensitive);
    };
    if (has("Master Password:") || has("Password:")) {
        matched = true;
        if (!m_pendingPassword.isEmpty()) {
            process->write(m_pendingPassword.toUtf8() + '\n');
            m_pendingPassword.fill(QLatin1Char(' '));
            m_pendingPassword.clear();
        } else {
            // Asked again: the password was refused.
            process->kill();
        }
    }
    if (!m_awaitingCode && (has("out-of-band") || has("Waiting for approval"))) {
        matched = true;
        m_awaitingCode = true;
        Q_EMIT lastPassLoginWaitingForPush();
    }
    if (has("Code:") || has("OTP:") || has("Passcode:") || has("Yubikey")) {
        matched = true;
        m_awaitingCode = true;
        Q_EMIT lastPassLogin2FARequired(QStringLiteral("otp"));
    }
    // Keep a tail unexamined: the start of a prompt whose end has not arrived yet.
    m_examined = matched ? m_collected.size() : qMax(m_examined, int(m_collected.size()) - 64);
}

void PasswordManagerService::submitLastPass2FA(const QString &code)
{
    if (!m_lastPassLogin || !m_awaitingCode) {
        Q_EMIT lastPassLoginFailed(tr("No pending 2FA"));
        return;
    }
    m_lastPassLogin->write(code.trimmed().toUtf8() + '\n');
    m_awaitingCode = false;
}

void PasswordManagerService::finishLastPassLogin()
{
    QProcess *process = m_lastPassLogin;
    if (!process)
        return;
    m_collected += QString::fromUtf8(process->readAll());
    const bool ok = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0 &&
                    process->error() != QProcess::FailedToStart;
    process->disconnect(this);
    process->deleteLater();
    m_lastPassLogin = nullptr;
    const QString output = m_collected;
    clearPending();
    m_awaitingCode = false;
    if (!ok) {
        QString message = tr("Login failed");
        if (output.contains(QLatin1String("Invalid"), Qt::CaseInsensitive) ||
            output.contains(QLatin1String("incorrect"), Qt::CaseInsensitive))
            message = tr("Invalid email or master password");
        else if (output.contains(QLatin1String("network"), Qt::CaseInsensitive) ||
                 output.contains(QLatin1String("connect"), Qt::CaseInsensitive))
            message = tr("Network error. Please check your internet connection.");
        Q_EMIT lastPassLoginFailed(message);
        return;
    }
    m_lastPassLoggedIn = true;
    m_lastPassConfigured = true;
    saveSettings();
    Q_EMIT lastPassStatusChanged(true);
    Q_EMIT lastPassLoginSuccess();
}

void PasswordManagerService::checkBitwardenStatusAsync()
{
    const QString bw = getBitwardenPath();
    if (bw.isEmpty()) {
        Q_EMIT bitwardenStatusChecked(QStringLiteral("unavailable"));
        return;
    }
    startBounded(bw, {QStringLiteral("status")}, QProcessEnvironment::systemEnvironment(),
                 QProcess::SeparateChannels, m_runLimitMs, [this](QProcess *process, bool inTime) {
                     QString status =
                         inTime ? QJsonDocument::fromJson(process->readAllStandardOutput())
                                      .object()
                                      .value(QLatin1String("status"))
                                      .toString()
                                : QString();
                     if (status.isEmpty())
                         status = QStringLiteral("unauthenticated");
                     Q_EMIT bitwardenStatusChecked(status);
                 });
}

void PasswordManagerService::loginBitwardenAsync(const QString &email, const QString &password)
{
    const QString bw = getBitwardenPath();
    if (bw.isEmpty()) {
        Q_EMIT bitwardenLoginFailed(tr("Bitwarden CLI not found"));
        return;
    }
    cancelLogin();
    const QString mail = email.trimmed();
    if (mail.isEmpty() || isOption(mail)) {
        Q_EMIT bitwardenLoginFailed(tr("Invalid email or password"));
        return;
    }
    m_pendingEmail = mail;
    m_pendingPassword = password;
    auto *process = new QProcess(this);
    prepareTool(*process);
    trackTool(process);
    m_bitwardenLogin = process;
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->setProcessEnvironment(withPassword(password));
    connect(process, &QProcess::readyRead, this,
            &PasswordManagerService::handleBitwardenLoginOutput);
    connect(process, &QProcess::finished, this, &PasswordManagerService::finishBitwardenLogin);
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart && process == m_bitwardenLogin) {
            qWarning() << "[PasswordManager] could not start bw login";
            finishBitwardenLogin();
        }
    });
    process->start(bw, {QStringLiteral("login"), mail, QStringLiteral("--passwordenv"),
                        PasswordVariable, QStringLiteral("--raw")});
    const QPointer<QProcess> started = process;
    QTimer::singleShot(m_bitwardenLoginLimitMs, this, [started, this] {
        if (started && started == m_bitwardenLogin && started->state() != QProcess::NotRunning) {
            qWarning() << "[PasswordManager] bw login timed out; stopped";
            started->kill();
        }
    });
}

void PasswordManagerService::handleBitwardenLoginOutput()
{
    QProcess *process = m_bitwardenLogin;
    if (!process)
        return;
    const QString piece = QString::fromUtf8(process->readAll());
    m_collected += piece;
    if (m_collected.size() > MaxOutputBytes) {
        qWarning() << "[PasswordManager] bw login printed too much; stopped";
        process->kill();
        return;
    }
    if (!m_awaitingDeviceVerification && (piece.contains(QLatin1String("device verification")) ||
                                          piece.contains(QLatin1String("Enter OTP")))) {
        m_awaitingDeviceVerification = true;
        Q_EMIT bitwardenLoginDeviceVerificationRequired();
    }
}

void PasswordManagerService::submitBitwardenDeviceVerification(const QString &code)
{
    if (!m_bitwardenLogin || !m_awaitingDeviceVerification) {
        Q_EMIT bitwardenLoginFailed(tr("No pending device verification"));
        return;
    }
    m_bitwardenLogin->write(code.trimmed().toUtf8() + '\n');
    m_awaitingDeviceVerification = false;
}

void PasswordManagerService::acceptBitwardenKey(const QString &key)
{
    m_sessionKey = key;
    m_sessionKeyLoaded = true; // a fresh key replaces whatever the store held
    m_bitwardenUnlocked = true;
    m_bitwardenConfigured = true;
    saveSettings();
    Q_EMIT bitwardenStatusChanged(true);
}

void PasswordManagerService::finishBitwardenLogin()
{
    QProcess *process = m_bitwardenLogin;
    if (!process)
        return;
    m_collected += QString::fromUtf8(process->readAll());
    const bool ok = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0 &&
                    process->error() != QProcess::FailedToStart;
    QString candidate;
    const QStringList lines = m_collected.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.size() > 50 && !trimmed.contains(QLatin1Char(' ')) &&
            !trimmed.contains(QLatin1Char('?')))
            candidate = trimmed;
    }
    process->disconnect(this);
    process->deleteLater();
    m_bitwardenLogin = nullptr;
    m_awaitingDeviceVerification = false;
    const QString output = m_collected;
    m_collected.clear();

    if (ok && !candidate.isEmpty()) {
        clearPending();
        acceptBitwardenKey(candidate);
        Q_EMIT bitwardenLoginSuccess(candidate);
        return;
    }
    if (output.contains(QLatin1String("Two-step login")) ||
        output.contains(QLatin1String("two-step"))) {
        m_awaitingCode = true; // the pending e-mail and password wait for the code
        Q_EMIT bitwardenLogin2FARequired();
        return;
    }
    if (output.contains(QLatin1String("already logged in"), Qt::CaseInsensitive)) {
        const QString password = m_pendingPassword;
        clearPending();
        unlockBitwardenAsync(password);
        return;
    }
    clearPending();
    Q_EMIT bitwardenLoginFailed(output.contains(QLatin1String("nvalid"))
                                    ? tr("Invalid email or password")
                                    : tr("Login failed"));
}

void PasswordManagerService::unlockBitwardenAsync(const QString &password)
{
    const QString bw = getBitwardenPath();
    if (bw.isEmpty()) {
        Q_EMIT bitwardenUnlockFailed(tr("Bitwarden CLI not found"));
        return;
    }
    startBounded(bw,
                 {QStringLiteral("unlock"), QStringLiteral("--passwordenv"), PasswordVariable,
                  QStringLiteral("--raw")},
                 withPassword(password), QProcess::SeparateChannels, m_runLimitMs,
                 [this](QProcess *process, bool inTime) {
                     const QString key =
                         QString::fromUtf8(process->readAllStandardOutput()).trimmed();
                     if (inTime && process->exitCode() == 0 && !key.isEmpty()) {
                         acceptBitwardenKey(key);
                         Q_EMIT bitwardenUnlockSuccess(key);
                     } else {
                         Q_EMIT bitwardenUnlockFailed(tr("Invalid master password"));
                     }
                 });
}

void PasswordManagerService::submitBitwarden2FA(const QString &code)
{
    const QString bw = getBitwardenPath();
    if (bw.isEmpty() || m_pendingEmail.isEmpty()) {
        Q_EMIT bitwardenLoginFailed(tr("No pending login"));
        return;
    }
    const QString trimmed = code.trimmed();
    const QString email = m_pendingEmail;
    const QProcessEnvironment env = withPassword(m_pendingPassword);
    clearPending();
    m_awaitingCode = false;
    if (trimmed.isEmpty() || isOption(trimmed)) {
        Q_EMIT bitwardenLoginFailed(tr("Invalid verification code"));
        return;
    }
    startBounded(
        bw,
        {QStringLiteral("login"), email, QStringLiteral("--passwordenv"), PasswordVariable,
         QStringLiteral("--method"), QStringLiteral("0"), QStringLiteral("--code"), trimmed,
         QStringLiteral("--raw")},
        env, QProcess::SeparateChannels, m_runLimitMs, [this](QProcess *process, bool inTime) {
            const QString key = QString::fromUtf8(process->readAllStandardOutput()).trimmed();
            if (inTime && process->exitCode() == 0 && !key.isEmpty()) {
                acceptBitwardenKey(key);
                Q_EMIT bitwardenLoginSuccess(key);
            } else {
                Q_EMIT bitwardenLoginFailed(tr("Invalid verification code"));
            }
        });
}

void PasswordManagerService::cancelLogin()
{
    for (QPointer<QProcess> *handle : {&m_lastPassLogin, &m_bitwardenLogin}) {
        QProcess *process = *handle;
        if (!process)
            continue;
        process->disconnect(this);
        process->kill();
        process->waitForFinished(1000);
        process->deleteLater();
        *handle = nullptr;
    }
    clearPending();
    m_awaitingCode = false;
    m_awaitingDeviceVerification = false;
}

bool PasswordManagerService::loginLastPass(const QString &email, const QString &password,
                                           QString &error)
{
    const QString lpass = getLastPassPath();
    if (lpass.isEmpty()) {
        error = tr("LastPass CLI not found");
        return false;
    }
    const QString mail = email.trimmed();
    if (mail.isEmpty() || isOption(mail)) {
        error = tr("Invalid email or master password");
        return false;
    }
    QProcess process;
    process.setProcessEnvironment(lastPassEnvironment());
    process.start(lpass, {QStringLiteral("login"), QStringLiteral("--trust"), mail});
    if (!process.waitForStarted(5000)) {
        error = tr("Failed to start LastPass CLI");
        return false;
    }
    process.write(password.toUtf8() + '\n');
    process.closeWriteChannel();
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished(1000);
        error = tr("Login timed out");
        return false;
    }
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0) {
        m_lastPassLoggedIn = true;
        m_lastPassConfigured = true;
        saveSettings();
        Q_EMIT lastPassStatusChanged(true);
        return true;
    }
    const QString err = QString::fromUtf8(process.readAllStandardError().left(64 * 1024));
    if (err.contains(QLatin1String("Invalid password")))
        error = tr("Invalid password");
    else if (err.contains(QLatin1String("Could not find")))
        error = tr("Email not found");
    else
        error = tr("Login failed: ") + err.left(100);
    return false;
}

bool PasswordManagerService::loginBitwarden(const QString &email, const QString &password,
                                            QString &error)
{
    const QString bw = getBitwardenPath();
    if (bw.isEmpty()) {
        error = tr("Bitwarden CLI not found");
        return false;
    }
    const RunResult statusRun = runBlocking(bw, {QStringLiteral("status")},
                                            QProcessEnvironment::systemEnvironment(), 10000);
    const QString status =
        QJsonDocument::fromJson(statusRun.out).object().value(QLatin1String("status")).toString();
    if (status == QLatin1String("unlocked")) {
        m_bitwardenUnlocked = true;
        m_bitwardenConfigured = true;
        Q_EMIT bitwardenStatusChanged(true);
        return true;
    }
    RunResult run;
    if (status == QLatin1String("locked")) {
        run = runBlocking(bw,
                          {QStringLiteral("unlock"), QStringLiteral("--passwordenv"),
                           PasswordVariable, QStringLiteral("--raw")},
                          withPassword(password), 30000);
        if (!run.ok()) {
            error = tr("Invalid master password");
            return false;
        }
    } else if (status == QLatin1String("unauthenticated")) {
        const QString mail = email.trimmed();
        if (mail.isEmpty() || isOption(mail)) {
            error = tr("Invalid email or password");
            return false;
        }
        run = runBlocking(bw,
                          {QStringLiteral("login"), mail, QStringLiteral("--passwordenv"),
                           PasswordVariable, QStringLiteral("--raw")},
                          withPassword(password), 30000);
        if (!run.ok()) {
            const QString err = QString::fromUtf8(run.err.left(64 * 1024));
            error = err.contains(QLatin1String("Username or password"))
                        ? tr("Invalid email or password")
                        : tr("Login failed: ") + err.left(100);
            return false;
        }
    } else {
        error = tr("Unknown Bitwarden status: ") + status.left(100);
        return false;
    }
    const QString key = QString::fromUtf8(run.out).trimmed();
    if (key.isEmpty()) {
        error = tr("Login failed: ");
        return false;
    }
    acceptBitwardenKey(key);
    return true;
}
