#pragma once

#include <QString>

#include "calc/fault.h"

class QWidget;

namespace stormflow::ui {

// What the message says for a fault: its kind and the inputs that usually cause it.
QString FaultMessage(FaultKind kind);

// Shows the modal message, titled with the window's title, and returns when
// the user dismisses it.
void ReportFault(FaultKind kind, QWidget* window);

}  // namespace stormflow::ui
