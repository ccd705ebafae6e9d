#pragma once

#include <QObject>
#include <QPointer>

class BrowserWidget;
class CragmontServer;
class QWidget;
class WindowContext;

// The mini-game in the window: its page over the whole window with its own way back, and the
// loopback server and view behind it, started when the game is first opened.
class GamePart : public QObject
{
    Q_OBJECT

public:
    // The page is made here (a bar and a shortcut); the view when the game is first shown.
    GamePart(WindowContext &window, QWidget *pageParent, QObject *parent);

    QWidget *page() const { return m_page; }
    CragmontServer *server() const { return m_server; }
    BrowserWidget *view() const { return m_view; }

    // Shows the game over the window, or leaves it when it is shown.
    void toggle();
    // Back to the page shown before the game (its back button and Escape).
    void leave();
    // Quit: the view goes before the engine profiles do.
    void shutDown();

private:
    WindowContext &m_window;
    QWidget *m_page = nullptr;
    CragmontServer *m_server = nullptr;
    QPointer<BrowserWidget> m_view;
    int m_pageBefore = 1;
};
