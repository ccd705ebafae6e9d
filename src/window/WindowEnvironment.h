#pragma once

// A limit of the main window in milliseconds, shortened in tests through the environment: the
// variable `name` when it holds a positive number, else `fallback` (a value that is set but is
// not a positive number is logged and ignored).
int intervalFromEnvironment(const char *name, int fallback);
