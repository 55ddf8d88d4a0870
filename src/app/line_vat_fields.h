// The compact VAT column of one line item, shown while "Rates per line" is on: the line's
// rate, its VAT category and its unit, side by side in one cell of the items grid, and the
// exemption reason beside them while the category is one that needs it (E, AE, K, G, O).
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "core/vat_lines.h"

class QComboBox;
class QLineEdit;

namespace tallyforge::app {

class LineVatFields : public QWidget {
    Q_OBJECT
public:
    // `on_change` runs after every edit the user makes (not after set()).
    LineVatFields(QWidget* parent, std::function<void()> on_change);

    // Shows the line's data; an unset rate shows empty, with the invoice's rate as the hint.
    void set(const LineVat& line);
    void set_default_rate(const QString& rate_text);
    // The line as the fields hold it: an empty rate is unset, a rate that is no number is
    // unset here and refused by check_rate().
    LineVat value() const;
    // The rate as typed, or UserError "VAT rate must be a number." for text that is none.
    void check_rate() const;
    // Names each field after its column and line ("VAT rate %, line 3").
    void name_for_line(int line);

    QLineEdit* rate() const { return rate_; }
    QComboBox* category() const { return category_; }
    QComboBox* unit() const { return unit_; }
    QLineEdit* exemption_reason() const { return reason_; }

private:
    QLineEdit* rate_;
    QComboBox* category_;
    QComboBox* unit_;
    QLineEdit* reason_;
    bool filling_ = false;
};

}  // namespace tallyforge::app
