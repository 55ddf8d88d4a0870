// The "Payments" section of the workspace's "Summary and notes" card: the ledger payments of the
// invoice open (date, method, reference, amount), "Record payment…" with a small dialog, and
// "Remove" for a payment recorded by mistake. While the invoice has ledger payments, the
// amount-paid field shows their sum and cannot be typed into.
#pragma once

#include <QFrame>
#include <cstdint>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace tallyforge::app {

class Dialogs;

class PaymentsSection : public QFrame {
    Q_OBJECT
public:
    // `amount_paid` is the form's field that the ledger takes over; `unsaved` tells whether
    // the form holds changes not saved yet; `reload` reads the invoice anew after a change.
    PaymentsSection(QWidget* parent, QLineEdit* amount_paid, Dialogs& dialogs,
                    std::function<bool()> unsaved, std::function<void()> reload);

    // Shows the payments of a stored invoice, or none for one not saved yet.
    void show_invoice(std::optional<std::int64_t> invoice_id, const QString& currency_symbol);

    // "Record payment…": the dialog, or a box saying why not.
    void record_payment();
    // "Remove": the selected payment, after asking.
    void remove_payment();

private:
    bool _ready(const QString& title);

    QLineEdit* amount_paid_;
    Dialogs& dialogs_;
    std::function<bool()> unsaved_;
    std::function<void()> reload_;
    std::optional<std::int64_t> invoice_id_;
    QString symbol_;
    bool locked_amount_ = false;
    QTreeWidget* list_ = nullptr;
    QLabel* hint_ = nullptr;
    QPushButton* record_ = nullptr;
    QPushButton* remove_ = nullptr;
};

}  // namespace tallyforge::app
