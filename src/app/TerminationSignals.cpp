#include "TerminationSignals.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int Handled[] = {SIGTERM, SIGINT, SIGHUP};

// The write end, for the handler: a lock-free atomic is safe to read there.
std::atomic<int> s_writeFd{-1};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void onTerminationSignal(int number)
{
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    // Non-blocking: with the pipe full a quit is on its way already, so this byte can go.
    [[maybe_unused]] const ssize_t written =
        ::write(s_writeFd.load(std::memory_order_relaxed), &byte, 1);
    errno = savedErrno;
}

const char *nameOf(int number)
{
    switch (number) {
    case SIGTERM:
        return "SIGTERM";
    case SIGINT:
        return "SIGINT";
    case SIGHUP:
        return "SIGHUP";
    default:
        return "a signal";
    }
}

// The read end of the process's one signal pipe, made and wired to the handlers on first use;
// -1 when that failed. Never closed, so no late signal can write into a reused descriptor.
int signalPipe()
{
    static const int readFd = [] {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
            qWarning("[Signals] cannot make the signal pipe (%s): signals end the program at once",
                     std::strerror(errno));
            return -1;
        }
        s_writeFd.store(fds[1]);
        for (const int number : Handled) {
            struct sigaction previous = {};
            if (::sigaction(number, nullptr, &previous) == 0 && !(previous.sa_flags & SA_SIGINFO) &&
                previous.sa_handler == SIG_IGN) {
                continue; // whoever started us asked for this signal not to end the program
            }
            struct sigaction action = {};
            action.sa_handler = onTerminationSignal;
            sigemptyset(&action.sa_mask);
            // System calls the handler interrupts resume instead of failing with EINTR in code
            // that does not expect it.
            action.sa_flags = SA_RESTART;
            if (::sigaction(number, &action, nullptr) != 0) {
                qWarning("[Signals] cannot handle %s (%s)", nameOf(number), std::strerror(errno));
            }
        }
        return fds[0];
    }();
    return readFd;
}

} // namespace

TerminationSignals::TerminationSignals(QObject *parent)
    : QObject(parent)
{
    const int readFd = signalPipe();
    if (readFd < 0) {
        return;
    }
    m_notifier = new QSocketNotifier(readFd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::onReadable);
}

TerminationSignals::~TerminationSignals() = default;

void TerminationSignals::onReadable()
{
    unsigned char received[16];
    ssize_t count;
    while ((count = ::read(int(m_notifier->socket()), received, sizeof received)) > 0) {
        for (ssize_t i = 0; i < count; ++i) {
            if (m_requested) {
                qInfo("[Signals] %s while quitting: the quit goes on", nameOf(received[i]));
                continue;
            }
            m_requested = true;
            qInfo("[Signals] %s: quitting", nameOf(received[i]));
            Q_EMIT quitRequested();
        }
    }
}
