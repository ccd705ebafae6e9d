#include "window/WindowEnvironment.h"

#include <QtGlobal>

int intervalFromEnvironment(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    if (!qEnvironmentVariableIsSet(name))
        return fallback;
    if (!ok || value <= 0) {
        qWarning("[Tessaravine] ignoring %s: not a positive number of milliseconds", name);
        return fallback;
    }
    return value;
}
