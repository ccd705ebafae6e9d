#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

#include "core/ClaudeRun.h"

// One assistant chat message's Claude Code run. It works in a fresh folder of its own (created
// exclusively, owner-only, in the system's temporary folder) that holds nothing but the
// message's images; the tools that change files, run commands or reach the network are off, and
// "Read" is allowed only when an image was saved, for the model to look at it. The folder and
// its images are removed when the run ends, before its end is told, or with the object.
//
// Signal guarantee: a start() that returns true is answered by exactly one ended(), always after
// start() has returned (also when the folder could not be made or Claude Code is missing).
// Destroying the object kills a running child and emits nothing.
class ChatRun : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultTimeoutMs = 120000;

    explicit ChatRun(QObject *parent = nullptr);
    ~ChatRun() override;

    // The run's folder; empty when it could not be made.
    QString folder() const;

    // Saves the images given as data URLs ("data:image/png;base64,...") into the folder as
    // "tessaravine-chat-<ms since 1970>-<index>.<png|jpg|gif|webp>", owner-only and never over an
    // existing file; an image without a comma, with corrupt base64 or whose file cannot be made
    // is left out (logged).
    // Returns the paths saved, in order; they are also kept for the arguments.
    QStringList saveImages(const QStringList &images);
    QStringList imagePaths() const { return m_imagePaths; }

    // The arguments beyond "-p", "--output-format", "text".
    QStringList extraArguments() const;

    // False, and nothing emitted, when this object already ran.
    bool start(const QString &prompt, int timeoutMs);

    // TSV_ASSISTANT_CHAT_TIMEOUT_MS when it is a positive number, else DefaultTimeoutMs.
    static int timeoutMs();

Q_SIGNALS:
    void ended(const ClaudeRun::End &end);

private:
    void removeFolder();

    std::unique_ptr<QTemporaryDir> m_dir; // null when it could not be made
    ClaudeRun *m_run = nullptr;
    QStringList m_imagePaths;
    bool m_started = false;
};
