// Words of the core's tables that the window shows in its own language (units, reason codes,
// status words). The marker leaves the English text as it is, for the store, the files and
// the documents; the window's translation tools read it as QT_TRANSLATE_NOOP3 (lupdate's
// -tr-function-alias, see src/app/CMakeLists.txt), and the window translates the word where it
// shows it with Words::tr(text, kind).
#pragma once

#define WINDOW_WORD(context, text, kind) text
