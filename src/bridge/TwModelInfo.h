#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// One model of the companion bridge's catalogue. Header-only: the tab bar's pickers read it
// without linking the bridge (widgets know no network).
struct TwModelInfo
{
    QString id;               // passed to the program with "--model"; the picker's item data
    QString label;            // the name shown to the user; the picker's item text
    QStringList effortLevels; // a subset of "low", "medium", "high", "xhigh", "max", in that order
    qint64 createdAt = 0;     // release time in ms since 1970; 0 when not given
};

Q_DECLARE_METATYPE(TwModelInfo)
