#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

// One model of the companion bridge's catalogue, as the tab bar's pickers show it. The bridge's
// catalogue carries more (such as when the model appeared); the bar needs only these.
struct TwModelInfo
{
    QString id;               // passed on with a new session; the picker's item data
    QString label;            // the picker's item text
    QStringList effortLevels; // e.g. "low", "medium", "high"; empty when the model has none
};

Q_DECLARE_METATYPE(TwModelInfo)
