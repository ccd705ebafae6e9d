#pragma once

// Every wait of the bridge's relay connections and terminal sessions, in one place so that a test
// can shorten them before it creates the objects that use them. The values are read when a timer
// starts, so a change applies from the next start on.
struct TwIntervals
{
    // Relay connection.
    int reconnectInitialMs = 3000; // first reconnection delay, and after every successful open
    int reconnectMaxMs = 30000;    // the delay grows by half per attempt up to this
    int pingMs = 25000;            // WebSocket ping while authenticated
    int pongTimeoutMs = 10000;     // no pong this long after a ping: reconnect
    int authTimeoutMs = 10000;     // not authenticated this long after connecting: reconnect
    int telemetryTimeoutMs = 10000;

    // Terminal session.
    int restartBaseMs = 2000;         // first automatic restart delay, doubled per restart
    int restartMaxMs = 30000;         // restart delays stop growing here
    int minRunForRestartMs = 5000;    // a child that dies sooner is not restarted
    int killPollMs = 50;              // between the polls for a child told to stop
    int killPolls = 41;               // polls in all (about 2 s); then the child is left alone
    int killEscalatePolls = 20;       // SIGKILL once after this many sleeps (about 1 s)
    int reapPollMs = 10;              // polls for the exit status of a child whose terminal closed
    int writeBackpressurePollMs = 20; // re-check of the relay's unsent bytes while reads pause
    int outputCoalesceMs = 3;         // bulk output joins one frame for at most this long

    // Model catalogue.
    int modelsTimeoutMs = 8000;

    static TwIntervals &current();
};

namespace TwDelays {

// The delay after `delayMs` among the relay's reconnection delays: half as long again, the
// fraction dropped, at most `maxMs` (3000, 4500, 6750 ... 30000).
int nextReconnectDelay(int delayMs, int maxMs = 30000);

// The delay before automatic restart number `restartsSoFar` + 1: `baseMs` doubled per restart so
// far, at most `maxMs` (2000, 4000, 8000, 16000, 30000).
int restartDelay(int restartsSoFar, int baseMs = 2000, int maxMs = 30000);

} // namespace TwDelays
