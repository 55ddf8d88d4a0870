// Widths that the layout gives buttons are minimums: a button grows to its text, so that a
// translated text longer than the English one is never cut. An English text that fits keeps
// the width it always had.
#pragma once

class QPushButton;

namespace tallyforge::app {

// The width the button's text needs, measured bold (a style may make it bold later) and
// with room for the button's padding.
int text_width(const QPushButton* button);

// Fixes the button's width at `width`, or wider where its text needs more.
void fix_width_to_text(QPushButton* button, int width);

}  // namespace tallyforge::app
