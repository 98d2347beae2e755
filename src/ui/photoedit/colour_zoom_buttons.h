// The colour dialog's two zoom buttons: flat picture buttons (AButton) with the zoom icons of the set. Kept
// in a unit of their own, apart from the page surface's headers.
#pragma once

#include <QRect>
#include <QString>

#include <functional>

class QWidget;

QWidget* MakeZoomButton(QWidget* parent, const QString& object_name, const QRect& place, bool zoom_in,
                        std::function<void()> clicked);
