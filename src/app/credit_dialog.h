// The "Credit note" dialog of an issued invoice: cancel the whole invoice, or credit some of its
// lines (a quantity each, at most what is left), or an amount per VAT group.
#pragma once

#include <QDialog>
#include <optional>
#include <vector>

#include "app/dialogs.h"

class QDoubleSpinBox;
class QRadioButton;

namespace tallyforge::app {

class CreditDialog : public QDialog {
public:
    CreditDialog(QWidget* parent, const CreditOffer& offer);
    // What was chosen, read when the dialog was accepted.
    database::CreditRequest request() const;
    // True when lines or amounts were chosen but none was given: not the whole invoice.
    bool chose_nothing() const;

private:
    void update_enabled();

    CreditOffer offer_;
    QRadioButton* whole_ = nullptr;
    QRadioButton* lines_ = nullptr;
    QRadioButton* amounts_ = nullptr;
    std::vector<QDoubleSpinBox*> quantities_;
    std::vector<QDoubleSpinBox*> group_amounts_;
};

}  // namespace tallyforge::app
