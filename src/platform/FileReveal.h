#pragma once

#include <QString>

// Shows a file in the desktop's file manager, selected in its folder.
//
// Returns at once and reports nothing: the file manager is asked asynchronously, and when it
// cannot be asked the folder is opened with the default handler instead.
class FileReveal
{
public:
    static void reveal(const QString &path);

    static constexpr int ReplyTimeoutMs = 5000;
};
