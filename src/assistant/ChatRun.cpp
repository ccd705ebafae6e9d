#include "assistant/ChatRun.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>

#include "core/ClaudeOneShot.h"
#include "core/PrivateFiles.h"

namespace {

const char *const Tag = "[AssistantChat]";

// From the data URL's header ("data:image/jpeg;base64"), the part before its first comma.
QString imageExtension(QStringView header)
{
    if (header.contains(QLatin1String("image/jpeg")))
        return QStringLiteral("jpg");
    if (header.contains(QLatin1String("image/gif")))
        return QStringLiteral("gif");
    if (header.contains(QLatin1String("image/webp")))
        return QStringLiteral("webp");
    return QStringLiteral("png");
}

} // namespace

ChatRun::ChatRun(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<ClaudeRun::End>();
    // An empty answer (the temporary folder named by TMPDIR is missing) would put the folder at
    // the file system's root.
    const QString base = QDir::tempPath();
    if (base.isEmpty() || !QFileInfo(base).isDir()) {
        qWarning("%s No temporary folder to run in", Tag);
        return;
    }
    // mkdtemp: a new name, created exclusively and owner-only.
    m_dir = std::make_unique<QTemporaryDir>(base + QStringLiteral("/tessaravine-chat-XXXXXX"));
    if (!m_dir->isValid()) {
        qWarning("%s Could not create a folder for the run: %s", Tag,
                 qPrintable(m_dir->errorString()));
        m_dir.reset();
    } else if (!PrivateFiles::narrow(m_dir->path())) {
        m_dir.reset();
    }
}

ChatRun::~ChatRun()
{
    // The child first (killed, its end not told), then the folder with m_dir.
    delete m_run;
}

QString ChatRun::folder() const
{
    return m_dir ? m_dir->path() : QString();
}

QStringList ChatRun::saveImages(const QStringList &images)
{
    QStringList saved;
    if (!m_dir)
        return saved;
    for (int index = 0; index < images.size(); ++index) {
        const QString &image = images.at(index);
        const qsizetype comma = image.indexOf(QLatin1Char(','));
        if (comma < 0) {
            qWarning("%s Image %d is not a data URL; left out", Tag, index);
            continue;
        }
        // Corrupt base64 would be saved as garbage for the model to read.
        const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
            QStringView(image).mid(comma + 1).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) {
            qWarning("%s Image %d is not valid base64; left out", Tag, index);
            continue;
        }
        const QByteArray &bytes = *decoded;
        const QString path =
            m_dir->filePath(QStringLiteral("tessaravine-chat-%1-%2.%3")
                                .arg(QDateTime::currentMSecsSinceEpoch())
                                .arg(index)
                                .arg(imageExtension(QStringView(image).left(comma))));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, PrivateFiles::FilePermissions)) {
            qWarning("%s Could not create %s: %s; image left out", Tag, qPrintable(path),
                     qPrintable(file.errorString()));
            continue;
        }
        const bool written = file.write(bytes) == bytes.size();
        file.close();
        if (!written) {
            qWarning("%s Could not write %s; image left out", Tag, qPrintable(path));
            QFile::remove(path);
            continue;
        }
        qDebug().noquote() << Tag << "Saved image to:" << path;
        saved << path;
    }
    m_imagePaths += saved;
    return saved;
}

QStringList ChatRun::extraArguments() const
{
    QStringList arguments = ClaudeOneShot::actingToolsOff();
    if (!m_imagePaths.isEmpty())
        arguments << QStringLiteral("--allowedTools") << QStringLiteral("Read");
    return arguments;
}

bool ChatRun::start(const QString &prompt, int timeoutMs)
{
    if (m_started)
        return false;
    m_started = true;
    if (!m_dir) {
        // Never run in a shared folder: the run fails as a start would.
        QMetaObject::invokeMethod(
            this,
            [this] {
                ClaudeRun::End end;
                end.kind = ClaudeRun::EndKind::FailedToStart;
                Q_EMIT ended(end);
            },
            Qt::QueuedConnection);
        return true;
    }
    m_run = new ClaudeRun(this);
    connect(m_run, &ClaudeRun::ended, this, [this](const ClaudeRun::End &end) {
        removeFolder();
        Q_EMIT ended(end);
    });
    m_run->start(prompt, timeoutMs, extraArguments(), m_dir->path());
    return true;
}

int ChatRun::timeoutMs()
{
    if (!qEnvironmentVariableIsSet("TSV_ASSISTANT_CHAT_TIMEOUT_MS"))
        return DefaultTimeoutMs;
    bool ok = false;
    const int value = qEnvironmentVariableIntValue("TSV_ASSISTANT_CHAT_TIMEOUT_MS", &ok);
    if (!ok || value <= 0) {
        qWarning("%s ignoring TSV_ASSISTANT_CHAT_TIMEOUT_MS: not a positive number of "
                 "milliseconds",
                 Tag);
        return DefaultTimeoutMs;
    }
    return value;
}

void ChatRun::removeFolder()
{
    if (m_dir && !m_dir->remove())
        qWarning("%s Could not remove %s", Tag, qPrintable(m_dir->path()));
    m_dir.reset();
}
