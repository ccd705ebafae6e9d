#include "FindBar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>
#include <QWebEngineView>

FindBar::FindBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("findBar"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(4);

    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("findField"));
    m_field->setPlaceholderText(tr("Find in page"));
    m_field->setClearButtonEnabled(true);
    m_field->setMinimumWidth(220);
    m_field->installEventFilter(this);

    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("findCount"));
    m_count->setMinimumWidth(48);
    m_count->setAlignment(Qt::AlignCenter);

    auto makeButton = [this](const QString &name, const QString &text, const QString &tip) {
        auto *button = new QToolButton(this);
        button->setObjectName(name);
        button->setText(text);
        button->setToolTip(tip);
        button->setAutoRaise(true);
        return button;
    };
    m_previous = makeButton(QStringLiteral("findPrevious"), tr("\u2191"), tr("Previous match"));
    m_next = makeButton(QStringLiteral("findNext"), tr("\u2193"), tr("Next match"));
    m_close = makeButton(QStringLiteral("findClose"), tr("\u2715"), tr("Close find bar"));

    layout->addWidget(m_field);
    layout->addWidget(m_count);
    layout->addWidget(m_previous);
    layout->addWidget(m_next);
    layout->addStretch(1);
    layout->addWidget(m_close);

    connect(m_field, &QLineEdit::textChanged, this, [this] { search(false); });
    connect(m_previous, &QToolButton::clicked, this, &FindBar::findPrevious);
    connect(m_next, &QToolButton::clicked, this, &FindBar::findNext);
    connect(m_close, &QToolButton::clicked, this, &FindBar::closeFind);

    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &FindBar::closeFind);

    hide();
}

void FindBar::setStack(QStackedWidget *stack)
{
    if (m_stack)
        m_stack->disconnect(this);
    // Two Ctrl+F shortcuts on one stack would be ambiguous and neither would fire; one left on
    // a former stack would open the bar for a view it no longer follows.
    delete m_findShortcut.data();
    m_stack = stack;
    if (!stack)
        return;
    m_findShortcut = new QShortcut(QKeySequence::Find, stack);
    m_findShortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(m_findShortcut, &QShortcut::activated, this, &FindBar::openFind);
    connect(stack, &QStackedWidget::currentChanged, this, [this] {
        if (isVisible() && m_page != currentStackPage())
            closeFind();
    });
}

void FindBar::setPage(QWebEnginePage *page)
{
    if (m_page == page)
        return;
    clearHighlight();
    if (m_page)
        m_page->disconnect(this);
    m_page = page;
    m_count->clear();
    if (page) {
        // A new document ends the engine's find session; search it again so the count is true.
        connect(page, &QWebEnginePage::loadFinished, this, [this] { search(false); });
        // A bar without a stack (a pop-out window's) has nothing left to search once its page is
        // gone. With a stack the switch to the next view closes it; the stack may itself be
        // half destroyed here, so it is not touched.
        connect(page, &QObject::destroyed, this, [this] {
            if (!m_stack)
                closeFind();
        });
    }
}

QString FindBar::text() const
{
    return m_field->text();
}

QString FindBar::countText() const
{
    return m_count->text();
}

QWebEnginePage *FindBar::currentStackPage() const
{
    if (!m_stack)
        return nullptr;
    QWidget *current = m_stack->currentWidget();
    if (!current)
        return nullptr;
    auto *view = qobject_cast<QWebEngineView *>(current);
    if (!view)
        view = current->findChild<QWebEngineView *>();
    return view ? view->page() : nullptr;
}

void FindBar::openFind()
{
    if (m_stack)
        setPage(currentStackPage());
    if (!m_page)
        return;
    show();
    raise();
    m_field->setFocus(Qt::ShortcutFocusReason);
    m_field->selectAll();
    search(false);
}

void FindBar::findNext()
{
    search(false);
}

void FindBar::findPrevious()
{
    search(true);
}

void FindBar::closeFind()
{
    clearHighlight();
    m_count->clear();
    const bool wasVisible = isVisible();
    hide();
    if (m_stack && m_stack->currentWidget())
        m_stack->currentWidget()->setFocus(Qt::OtherFocusReason);
    if (wasVisible)
        Q_EMIT closed();
}

void FindBar::clearHighlight()
{
    ++m_serial;
    if (m_page)
        m_page->findText(QString());
}

void FindBar::search(bool backward)
{
    if (!m_page || !isVisible())
        return;
    const QString needle = m_field->text();
    const quint64 serial = ++m_serial;
    if (needle.isEmpty()) {
        m_page->findText(QString());
        m_count->clear();
        Q_EMIT countChanged(QString());
        return;
    }
    QPointer<FindBar> self(this);
    m_page->findText(needle, backward ? QWebEnginePage::FindBackward : QWebEnginePage::FindFlags(),
                     [self, serial](const QWebEngineFindTextResult &result) {
                         if (self)
                             self->onResult(serial, result);
                     });
}

void FindBar::onResult(quint64 serial, const QWebEngineFindTextResult &result)
{
    if (serial != m_serial)
        return;
    //: the find bar's count: %1 is the current match, %2 how many there are
    const QString text = tr("%1/%2").arg(result.activeMatch()).arg(result.numberOfMatches());
    m_count->setText(text);
    Q_EMIT countChanged(text);
}

bool FindBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            search(key->modifiers() & Qt::ShiftModifier);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
