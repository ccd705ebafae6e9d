#pragma once

// The local Claude Code program as the assistant page sees it: only LoggedIn gives the whole page.
enum class ClaudeStatus : int {
    NotInstalled = 0, // no program found
    Installed = 1,    // found, but its status check reported no signed-in user (or did not answer)
    LoggedIn = 2,     // the status check printed a JSON object with "loggedIn" true
};
