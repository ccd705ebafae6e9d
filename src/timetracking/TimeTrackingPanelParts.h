// Small helpers of the panel's two lists, which keep their widgets across rebuilds.
#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QStyle>
#include <QVariant>

namespace PanelParts {

// A card's or row's own child by object name.
template<typename T> T *part(const QWidget *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

// A new text measures the label again and lays its row out again: only when it differs.
inline void setLabelText(QLabel *label, const QString &text)
{
    if (label->text() != text)
        label->setText(text);
}

inline void setButtonText(QAbstractButton *button, const QString &text)
{
    if (button->text() != text)
        button->setText(text);
}

// The list's one sheet selects on properties and object names, which a polished widget reads
// only when polished again.
inline void repolish(QWidget *widget)
{
    if (!widget->testAttribute(Qt::WA_WState_Polished))
        return;
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

inline void setStyleProperty(QWidget *widget, const char *name, const QVariant &value)
{
    if (widget->property(name) == value)
        return;
    widget->setProperty(name, value);
    repolish(widget);
}

inline void setStyleName(QWidget *widget, const QString &name)
{
    if (widget->objectName() == name)
        return;
    widget->setObjectName(name);
    repolish(widget);
}

// Out of sight at once; deleted later, as the click that caused the rebuild may still be running
// inside it. It keeps its parent until then: a widget taken out of the tree is restyled and has
// its focus chain redone, which cost as much as building a new row.
inline void retireWidget(QWidget *widget)
{
    widget->hide();
    widget->deleteLater();
}

} // namespace PanelParts
