#pragma once

#include <QTimer>

#include <functional>

// Gathers the writes of one store that follow browsing (a page's address, the active app or tab),
// so that a page changing its address fragment every few milliseconds costs one write per
// interval instead of one per change. The latest state wins: the write serialises whatever the
// store holds when it is made.
//
// The first change after a write starts the interval; changes within it are carried by the one
// write at its end (the timer is not restarted, so a steady stream of changes still reaches the
// file once per interval). A write made for another reason (an explicit change by the person)
// carries the pending state too and ends the wait. The owner flushes in its destructor, while
// its state still exists; a process killed outright loses at most one interval of browsing state.
//
// On the owner's thread; the write runs from the event loop.
class WriteCoalescer
{
public:
    static constexpr int DefaultIntervalMs = 1000;

    // `write` saves the owner's whole state and returns whether it reached the file.
    explicit WriteCoalescer(std::function<bool()> write, int intervalMs = DefaultIntervalMs);
    WriteCoalescer(const WriteCoalescer &) = delete;
    WriteCoalescer &operator=(const WriteCoalescer &) = delete;

    // A browsing change: written at the end of the running interval, or of one started now.
    void schedule();
    // Writes at once, pending state included. Returns the write's result.
    bool writeNow();
    // Writes now when a change is pending; true when nothing was pending or the write succeeded.
    bool flush();
    bool isPending() const { return m_timer.isActive(); }

    int interval() const { return m_timer.interval(); }
    // A running wait starts over with the new interval.
    void setInterval(int ms) { m_timer.setInterval(ms); }

private:
    std::function<bool()> m_write;
    QTimer m_timer;
};
