#pragma once

#include "calc/fault.h"

class QWidget;

namespace stormflow::ui {

// Shows the modal message, titled with the window's title, and returns when
// the user dismisses it.
void ReportFault(FaultKind kind, QWidget* window);

}  // namespace stormflow::ui
