// The invoice's document language, a row of its own in the workspace under "Bill to": the
// language its PDF, spreadsheet, CSV and e-invoice are written in, each language named in
// itself. A pick of a customer sets it to the customer's; a new invoice starts in English.
#pragma once

#include <QString>
#include <QWidget>

class QComboBox;

namespace tallyforge::app {

class DocumentLanguageRow : public QWidget {
    Q_OBJECT
public:
    explicit DocumentLanguageRow(QWidget* parent = nullptr);

    // "en", "de" or "fr".
    QString language() const;
    // Shows `language`; anything else shows English.
    void set_language(const QString& language);
    QComboBox* choice() const { return choice_; }

private:
    QComboBox* choice_ = nullptr;
};

}  // namespace tallyforge::app
