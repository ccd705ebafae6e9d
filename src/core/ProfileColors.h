#pragma once

#include <QColor>
#include <QList>

// The profile colours, one palette for every place a colour is chosen (the profile dialog and the
// profile home page), so that both offer the same 20 in the same order.
namespace ProfileColors {

// "#3B82F6", "#EF4444", ... in their fixed order.
const QList<QColor> &palette();

} // namespace ProfileColors
