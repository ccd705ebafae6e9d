#pragma once

#include <QString>

// Locating the Claude Code command-line program.
namespace ClaudeCli {

// The absolute path of the Claude Code program, or an empty text when it is not installed.
// Starts no process; tests, in this order, and returns the first executable file found:
//   "claude" on the search path (PATH);
//   ~/.local/bin/claude, ~/.claude/local/claude, ~/.npm-global/bin/claude;
//   /usr/local/bin/claude, /opt/homebrew/bin/claude;
//   ~/.nvm/versions/node/<version>/bin/claude for each version folder, sorted by name.
// A folder or a file without execute permission named "claude" is skipped. Callers call it before
// each start (an installation may appear or vanish while the program runs).
QString findBinary();

} // namespace ClaudeCli
