// The "E-invoice details" section of the workspace's "Bill to" card: the buyer's address,
// identifiers and reference, the delivery date and invoicing period, for a tax rate of 0 the
// VAT category with its exemption reason, and the files attached. It is closed until the user opens
// it, so the card looks as it always did.
#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "core/einvoice_data.h"

class QComboBox;
class QLineEdit;
class QTableWidget;
class QToolButton;

namespace tallyforge::app {

class EinvoiceSection : public QWidget {
    Q_OBJECT
public:
    explicit EinvoiceSection(QWidget* parent = nullptr);

    bool is_open() const;
    void set_open(bool open);

    // The disclosure button, then the fields as they read (hidden ones are passed by Tab).
    std::vector<QWidget*> focus_chain() const;

    // Every field as typed (the VAT category as its code).
    EinvoiceDetails details() const;
    void set_details(const EinvoiceDetails& details);
    // The eight buyer fields only, as picking a customer fills them.
    void set_buyer(const EinvoiceDetails& buyer);
    // What "Add attachment…" asks for a file with (the page's file dialog); empty: nothing chosen.
    void set_file_chooser(std::function<QString()> choose);

private:
    QLineEdit* _field(int row, int column, const QString& label, const char* name);
    void _add_attachment(const QString& path, const QString& description);

    QToolButton* toggle_ = nullptr;
    QWidget* body_ = nullptr;
    QLineEdit* street_ = nullptr;
    QLineEdit* postcode_ = nullptr;
    QLineEdit* city_ = nullptr;
    QLineEdit* country_ = nullptr;
    QLineEdit* vat_id_ = nullptr;
    QLineEdit* endpoint_ = nullptr;
    QComboBox* endpoint_scheme_ = nullptr;
    QLineEdit* reference_ = nullptr;
    QLineEdit* delivery_date_ = nullptr;
    QComboBox* vat_category_ = nullptr;
    QLineEdit* exemption_reason_ = nullptr;
    QLineEdit* period_start_ = nullptr;
    QLineEdit* period_end_ = nullptr;
    QTableWidget* attachments_ = nullptr;
    std::function<QString()> choose_file_;
};

}  // namespace tallyforge::app
