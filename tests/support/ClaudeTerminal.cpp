#include "ClaudeTerminal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <algorithm>

namespace TestKit {

namespace {

const char Script[] = R"BASH(#!/bin/bash
stty raw -echo
export LC_ALL=C
base="$HOME/.claude-standin"
rec="$base/runs/$$"
mkdir -p "$rec"
printf '%s\0' "$0" "$@" > "$rec/args"
env -0 > "$rec/env"
pwd > "$rec/cwd"
ls -l "/proc/$$/fd" > "$rec/fds" 2>/dev/null
exit_after=; exit_code=0; term_after=; ignore_term=; stream=; echo=; sink_after=; sink_gate=
if [ -f "$base/config" ]; then
    while IFS='=' read -r key value; do
        case "$key" in
            exit_after) exit_after=$value ;;
            exit_code) exit_code=$value ;;
            term_after) term_after=$value ;;
            ignore_term) ignore_term=$value ;;
            stream) stream=$value ;;
            echo) echo=$value ;;
            sink_after) sink_after=$value ;;
            sink_gate) sink_gate=$value ;;
        esac
    done < "$base/config"
fi
[ -n "$ignore_term" ] && trap '' TERM
trap 'stty size >> "$rec/size"' WINCH
if [ -n "$echo" ]; then stty raw echo; else stty raw -echo; fi
stty size > "$rec/size"
printf '%s\r\n' 'claude stand-in ready'
echo "$$" >> "$base/runs/order"
if [ -n "$sink_after" ]; then
    stty -iexten
    sleep "$sink_after"
    if [ -n "$sink_gate" ]; then
        while [ ! -e "$sink_gate" ]; do sleep 0.05; done
    fi
    exec cat > "$rec/input.bin"
fi
# bash's own read switches a terminal to its cbreak mode (signals on); a pipe keeps the raw bytes.
exec 3< <(exec cat)
now=${EPOCHREALTIME/./}; start=$((now / 1000))
deadline=; action=
if [ -n "$exit_after" ]; then deadline=$((start + exit_after)); action=exit; fi
if [ -n "$term_after" ]; then deadline=$((start + term_after)); action=term; fi
while :; do
    timeout=()
    if [ -n "$deadline" ]; then
        now=${EPOCHREALTIME/./}; now=$((now / 1000))
        left=$((deadline - now))
        if [ "$left" -le 0 ]; then
            if [ "$action" = term ]; then
                deadline=
                kill -TERM $$
                continue
            fi
            exit "$exit_code"
        fi
        printf -v secs '%d.%03d' $((left / 1000)) $((left % 1000))
        timeout=(-t "$secs")
    fi
    if IFS= read -u 3 -r -d '' -n 1 "${timeout[@]}" ch; then
        if [ -z "$ch" ]; then hex=00; else printf -v hex '%02x' "'$ch"; fi
        printf '%s ' "$hex" >> "$rec/input.hex"
        if [ "$hex" = 02 ] && [ -n "$stream" ]; then cat "$stream"; fi
    else
        [ $? -gt 128 ] && continue
        exit 0
    fi
done
)BASH";

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

ClaudeTerminal::ClaudeTerminal(const QString &home)
    : m_home(home)
{
    QDir().mkpath(m_home + QStringLiteral("/.local/bin"));
    QDir().mkpath(baseDir() + QStringLiteral("/runs"));
    QFile file(path());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write(Script);
    file.close();
    m_valid = file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ExeOwner);
    setBehaviour({});
}

QString ClaudeTerminal::path() const
{
    return m_home + QStringLiteral("/.local/bin/claude");
}

QString ClaudeTerminal::baseDir() const
{
    return m_home + QStringLiteral("/.claude-standin");
}

void ClaudeTerminal::setBehaviour(const Behaviour &behaviour)
{
    QByteArray config;
    if (behaviour.exitAfterMs >= 0)
        config += "exit_after=" + QByteArray::number(behaviour.exitAfterMs) + '\n';
    config += "exit_code=" + QByteArray::number(behaviour.exitCode) + '\n';
    if (behaviour.termSelfAfterMs >= 0)
        config += "term_after=" + QByteArray::number(behaviour.termSelfAfterMs) + '\n';
    if (behaviour.ignoreTerm)
        config += "ignore_term=1\n";
    if (!behaviour.streamFile.isEmpty())
        config += "stream=" + QFile::encodeName(behaviour.streamFile) + '\n';
    if (behaviour.echo)
        config += "echo=1\n";
    if (behaviour.sinkAfterMs >= 0) {
        config += "sink_after=" + QByteArray::number(behaviour.sinkAfterMs / 1000) + '.' +
                  QByteArray::number(behaviour.sinkAfterMs % 1000).rightJustified(3, '0') + '\n';
        if (!behaviour.sinkGate.isEmpty())
            config += "sink_gate=" + QFile::encodeName(behaviour.sinkGate) + '\n';
    }
    QFile file(baseDir() + QStringLiteral("/config"));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(config);
}

QList<ClaudeTerminal::Run> ClaudeTerminal::runs() const
{
    QList<Run> result;
    const QList<QByteArray> order = readAll(baseDir() + QStringLiteral("/runs/order")).split('\n');
    for (const QByteArray &pidText : order) {
        if (pidText.trimmed().isEmpty())
            continue;
        const QString dir = baseDir() + QStringLiteral("/runs/") + QString::fromLatin1(pidText);
        Run run;
        run.pid = pidText.toLongLong();
        for (const QByteArray &arg : readAll(dir + QStringLiteral("/args")).split('\0'))
            run.argv << QString::fromUtf8(arg);
        if (!run.argv.isEmpty() && run.argv.last().isEmpty())
            run.argv.removeLast();
        for (const QByteArray &line : readAll(dir + QStringLiteral("/env")).split('\0')) {
            const int eq = line.indexOf('=');
            if (eq > 0)
                run.env.insert(QString::fromUtf8(line.left(eq)),
                               QString::fromUtf8(line.mid(eq + 1)));
        }
        run.cwd = QString::fromUtf8(readAll(dir + QStringLiteral("/cwd"))).trimmed();
        for (const QByteArray &line : readAll(dir + QStringLiteral("/size")).split('\n')) {
            if (!line.trimmed().isEmpty())
                run.sizes << QString::fromUtf8(line.trimmed());
        }
        for (const QByteArray &line : readAll(dir + QStringLiteral("/fds")).split('\n')) {
            const int arrow = line.indexOf(" -> ");
            if (arrow < 0)
                continue;
            const QByteArray before = line.left(arrow).trimmed();
            const int space = before.lastIndexOf(' ');
            run.fds.insert(before.mid(space + 1).toInt(),
                           QString::fromUtf8(line.mid(arrow + 4).trimmed()));
        }
        run.inputHex = readAll(dir + QStringLiteral("/input.hex"));
        run.input = readAll(dir + QStringLiteral("/input.bin"));
        result.append(run);
    }
    return result;
}

bool ClaudeTerminal::waitForRuns(int count, int timeoutMs) const
{
    return QTest::qWaitFor([&]() { return runs().size() >= count; }, timeoutMs);
}

bool ClaudeTerminal::waitForInput(int run, const QByteArray &hex, int timeoutMs) const
{
    return QTest::qWaitFor(
        [&]() {
            const QList<Run> all = runs();
            return run < all.size() && all.at(run).inputHex.contains(hex);
        },
        timeoutMs);
}

bool ClaudeTerminal::waitForSize(int run, const QString &size, int timeoutMs) const
{
    return QTest::qWaitFor(
        [&]() {
            const QList<Run> all = runs();
            return run < all.size() && all.at(run).sizes.contains(size);
        },
        timeoutMs);
}

} // namespace TestKit
