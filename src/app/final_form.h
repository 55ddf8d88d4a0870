// An issued invoice shown in the workspace: every input read-only but still focusable and
// readable (a screen reader reaches each field and reads its value), and the controls that
// would change the invoice unavailable.
#pragma once

#include <vector>

class QWidget;

namespace tallyforge::app {

// Makes every line edit and text box under `form` read-only, makes its drop-downs ignore the
// mouse, the wheel and every key but Tab, and disables the widgets of `unavailable`.
void make_form_final(QWidget* form, const std::vector<QWidget*>& unavailable);

}  // namespace tallyforge::app
