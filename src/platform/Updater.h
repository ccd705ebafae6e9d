#pragma once

#include <QObject>

// The program's update checks. On Linux the system's package manager installs new versions, so
// this keeps the interval the window asks for, logs and updates nothing.
class Updater : public QObject
{
    Q_OBJECT
public:
    explicit Updater(QObject *parent = nullptr);

    void setAutomaticCheckInterval(int seconds);
    int automaticCheckInterval() const { return m_intervalSeconds; }

    void checkForUpdates();

private:
    int m_intervalSeconds = 0;
};
