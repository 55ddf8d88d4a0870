// The window's texts pass through Qt's translation in one context, "Words": the English text
// is the source, and the German and French of translations/ replace it when one is loaded.
// Tables of texts mark their entries with QT_TRANSLATE_NOOP("Words", …) and translate them
// where they are shown.
#pragma once

#include <QCoreApplication>

namespace tallyforge::app {

struct Words {
    Q_DECLARE_TR_FUNCTIONS(Words)
};

}  // namespace tallyforge::app
