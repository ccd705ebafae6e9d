#include "Updater.h"

#include <QDebug>

Updater::Updater(QObject *parent)
    : QObject(parent)
{}

void Updater::setAutomaticCheckInterval(int seconds)
{
    m_intervalSeconds = qMax(0, seconds);
    qDebug() << "[Updater] Automatic check interval" << m_intervalSeconds
             << "s; updates come from the system package manager";
}

void Updater::checkForUpdates()
{
    qInfo() << "[Updater] Update check requested; this build is updated by the system package"
               " manager, nothing to do";
}
