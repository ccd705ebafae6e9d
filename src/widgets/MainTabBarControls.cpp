// MainTabBar: the password-vault buttons.
#include "MainTabBar.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPushButton>

void MainTabBar::updateLastPassSearchHook()
{
    if (!m_lastPassBtn)
        return;
    m_lastPassBtn->removeEventFilter(this);
    if (m_groupMode) {
        m_lastPassBtn->setToolTip(tr("Fill password (LastPass)"));
        return;
    }
    m_lastPassBtn->installEventFilter(this);
    m_lastPassBtn->setToolTip(tr("Fill password (LastPass)\nRight-click to search the vault"));
}

bool MainTabBar::handleLastPassButtonEvent(QEvent *event)
{
    if (event->type() != QEvent::MouseButtonPress)
        return false;
    if (static_cast<QMouseEvent *>(event)->button() != Qt::RightButton)
        return false;
    emit lastPassSearchRequested();
    return true;
}
