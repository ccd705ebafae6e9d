#include "style/Style.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QPointer>
#include <QToolTip>
#include <QWidget>

namespace Style {

namespace {

// A tool tip takes its style sheet from the widget it is shown for and that widget's ancestors,
// and a nearer sheet beats the application's whatever the selector. A container sheet such as
// "background: transparent;" followed by a QToolTip rule is read as one "*" rule (the tool-tip
// rule inside it is lost), so tips of everything inside it got a transparent box, which the
// screen shows black, under the theme's text colour. Each tip is therefore given the theme's
// tool-tip rule as its own sheet, the nearest of all; Qt resets that sheet every time it places
// a tip, so it is put back on each style change, before the tip measures itself.
class ToolTipStyler : public QObject
{
public:
    using QObject::QObject;

    static void restyle(QWidget *tip)
    {
        const QString sheet = tooltipStyle().trimmed();
        if (tip->styleSheet() != sheet)
            tip->setStyleSheet(sheet);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::StyleChange || type == QEvent::Polish || type == QEvent::Show) &&
            watched->isWidgetType() && watched->inherits("QTipLabel"))
            restyle(static_cast<QWidget *>(watched));
        return QObject::eventFilter(watched, event);
    }
};

QPointer<ToolTipStyler> s_styler;

} // namespace

void applyToolTipTheme()
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app)
        return;

    // Tips of widgets outside any style sheet are drawn from the tool-tip palette.
    QPalette palette = QToolTip::palette();
    palette.setColor(QPalette::ToolTipBase, QColor(Color::Surface));
    palette.setColor(QPalette::ToolTipText, QColor(Color::Primary));
    QToolTip::setPalette(palette);

    if (!s_styler) {
        s_styler = new ToolTipStyler(app);
        app->installEventFilter(s_styler);
    }
    // A tip on screen during the switch takes the new colours at once.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->inherits("QTipLabel"))
            ToolTipStyler::restyle(top);
    }
}

} // namespace Style
