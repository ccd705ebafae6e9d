#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM (a session logout), SIGINT (Ctrl+C in a terminal) and SIGHUP (the terminal went
// away) into quitRequested() on the thread that made this object, so that they end the program
// through its quit sequence instead of killing it with its files unwritten. The handler itself
// only writes the signal's number to a pipe, the one kind of thing that is safe inside a handler;
// the event loop reads it from there.
//
// A signal that was ignored when the program started (nohup, a background job) stays ignored.
// The handlers, once set, stay until the process ends: a signal during the teardown after the
// event loop (the stores' last writes, the engine flushing its storage) goes into the pipe
// unread instead of cutting that teardown short. One object at a time.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

    // False when the pipe could not be made (logged): the signals then keep their default
    // effect.
    bool isActive() const { return m_notifier != nullptr; }

Q_SIGNALS:
    // Once, for the first of these signals to arrive, also when it came before the event loop
    // started. Later ones are logged and dropped: the quit sequence is bounded already, and
    // cutting it short would lose the writes it is there for.
    void quitRequested();

private:
    void onReadable();

    QSocketNotifier *m_notifier = nullptr;
    bool m_requested = false;
};
