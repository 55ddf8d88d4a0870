/*
 * The payments part of the invoice form: a list of one invoice's recorded payments, a hint line
 * and Record/Remove buttons. show_invoice is the entry point. It rebuilds the list for an invoice
 * id, or for none while the invoice is unsaved, and locks the amount-paid field while payments
 * exist. Recording and removing both pass through _ready, which refuses when there is no id or the
 * form has unsaved changes. After a change is stored they call reload_ instead of refreshing the
 * list themselves. Each row keeps its payment's id in column 0's UserRole data, which
 * remove_payment reads back.
 */
#include "app/payments_section.h"

#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/dialogs.h"
#include "app/window_behaviour.h"
#include "app/window_language.h"
#include "app/window_words.h"
#include "core/database.h"
#include "core/errors.h"
#include "core/invoice_rules.h"
#include "core/payments.h"

namespace tallyforge::app {
namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// How each method reads in the list and the dialog.
QString method_text(const std::string& method) {
    // Any method not listed here, including an empty one, reads as "Other".
    if (method == "transfer") return Words::tr("Transfer");
    if (method == "cash") return Words::tr("Cash");
    if (method == "card") return Words::tr("Card");
    if (method == "direct-debit") return Words::tr("Direct debit");
    return Words::tr("Other");
}

}  // namespace

PaymentsSection::PaymentsSection(QWidget* parent, QLineEdit* amount_paid, Dialogs& dialogs,
                                 std::function<bool()> unsaved, std::function<void()> reload)
    : QFrame(parent),
      amount_paid_(amount_paid),
      dialogs_(dialogs),
      unsaved_(std::move(unsaved)),
      reload_(std::move(reload)) {
    setObjectName(QStringLiteral("payments_section"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 6, 0, 0);
    column->setSpacing(6);
    auto* heading = new QLabel(Words::tr("Payments"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    column->addWidget(heading);

    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("payments_list"));
    list_->setAccessibleName(Words::tr("Payments"));
    list_->setHeaderLabels(
        {Words::tr("Date"), Words::tr("Method"), Words::tr("Reference"), Words::tr("Amount")});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    // Every column fits its content except Reference (column 2), which stretches. The last section
    // is not stretched, so Amount stays compact at the right edge.
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    list_->header()->setStretchLastSection(false);
    list_->header()->setSectionResizeMode(2, QHeaderView::Stretch);
    // The height is capped at 160, so a long ledger scrolls inside the list instead of pushing the
    // rest of the form down.
    list_->setMaximumHeight(160);
    column->addWidget(list_);

    hint_ = new QLabel(this);
    hint_->setObjectName(QStringLiteral("payments_hint"));
    hint_->setWordWrap(true);
    column->addWidget(hint_);

    auto* buttons = new QHBoxLayout;
    record_ = new QPushButton(Words::tr("Record payment\u2026"), this);
    record_->setObjectName(QStringLiteral("record_payment"));
    remove_ = new QPushButton(Words::tr("Remove"), this);
    remove_->setObjectName(QStringLiteral("remove_payment"));
    buttons->addWidget(record_);
    buttons->addWidget(remove_);
    buttons->addStretch();
    column->addLayout(buttons);
    connect(record_, &QPushButton::clicked, this, &PaymentsSection::record_payment);
    connect(remove_, &QPushButton::clicked, this, &PaymentsSection::remove_payment);
    // Remove is enabled only while a row is selected.
    connect(list_, &QTreeWidget::itemSelectionChanged, this,
            [this] { remove_->setEnabled(!list_->selectedItems().isEmpty()); });
    // The section starts as if showing an unsaved invoice: the "Save the invoice" hint is visible
    // and Record is disabled.
    show_invoice(std::nullopt, QStringLiteral("$"));
}

void PaymentsSection::show_invoice(std::optional<std::int64_t> invoice_id,
                                   const QString& currency_symbol) {
    invoice_id_ = invoice_id;
    symbol_ = currency_symbol;
    list_->clear();
    std::vector<payments::Payment> ledger;
    if (invoice_id) {
        try {
            ledger = payments::list_payments(*invoice_id);
        } catch (const std::exception& e) {
            hint_->setText(qs(e.what()));
        }
    }
    for (const payments::Payment& p : ledger) {
        auto* item = new QTreeWidgetItem(list_);
        // A payment without a date shows as "before the ledger" instead of a formatted date.
        item->setText(0, p.date.empty() ? Words::tr("before the ledger") : window_date(qs(p.date)));
        item->setText(1, method_text(p.method));
        item->setText(2, qs(p.reference));
        item->setText(3, window_money(symbol_.toStdString(), p.amount));
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        // This id is what remove_payment passes on to payments::remove_payment.
        item->setData(0, Qt::UserRole, QVariant::fromValue<qlonglong>(p.id));
    }
    list_->setVisible(!ledger.empty());
    // There are three cases: no id asks for a save first, an empty ledger says so, and a filled
    // ledger shows no hint.
    hint_->setText(!invoice_id      ? Words::tr("Save the invoice to record its payments.")
                   : ledger.empty() ? Words::tr("No payments recorded.")
                                    : QString());
    // The hint line is hidden whenever its text is empty, which is the case while payments are
    // listed.
    hint_->setVisible(!hint_->text().isEmpty());
    record_->setEnabled(invoice_id.has_value());
    remove_->setEnabled(false);
    // The ledger's sum stands in the field; without payments the field is the user's again.
    if (!ledger.empty()) {
        amount_paid_->setReadOnly(true);
        amount_paid_->setToolTip(Words::tr("The sum of the payments below."));
        locked_amount_ = true;
    } else if (locked_amount_) {
        amount_paid_->setReadOnly(false);
        amount_paid_->setToolTip(QString());
        locked_amount_ = false;
    }
}

// With no invoice id this refuses silently. With unsaved changes it explains in a box, because a
// stored payment would not match the form.
bool PaymentsSection::_ready(const QString& title) {
    if (!invoice_id_) return false;
    if (unsaved_()) {
        dialogs_.information(this, title,
                             Words::tr("Save the invoice first: it has changes that are "
                                       "not saved yet."));
        return false;
    }
    return true;
}

void PaymentsSection::record_payment() {
    const QString title = Words::tr("Record payment");
    if (!_ready(title)) return;
    const std::int64_t id = *invoice_id_;
    double open = 0.0;
    try {
        const auto stored = database::get_invoice(id).invoice.record;
        // The open amount is the total minus what is paid, never below zero. For example, total
        // 100 and paid 40 gives 60, while total 100 and paid 120 gives 0. It is offered as the
        // default amount.
        open = std::max(0.0, stored.total.value() - stored.amount_paid);
    } catch (const std::exception& e) {
        dialogs_.error(this, title, qs(e.what()));
        return;
    }
    // The dialog is parented to the window and deletes itself on close. open() returns at once, so
    // the recording happens later, in the accepted handler.
    auto* dialog = new QDialog(window());
    dialog->setObjectName(QStringLiteral("record_payment_dialog"));
    dialog->setWindowTitle(title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* form = new QFormLayout(dialog);
    const auto field = [&](const char* name, const QString& label, const QString& value) {
        auto* edit = new QLineEdit(value, dialog);
        edit->setObjectName(QLatin1String(name));
        auto* caption = new QLabel(label, dialog);
        form->addRow(caption, edit);
        name_by_label(caption, edit);
        return edit;
    };
    QLineEdit* date =
        field("payment_date", Words::tr("Date"), QDate::currentDate().toString(Qt::ISODate));
    QLineEdit* amount =
        field("payment_amount", Words::tr("Amount"), qs(invoice_rules::two_decimal_text(open)));
    auto* method = new QComboBox(dialog);
    method->setObjectName(QStringLiteral("payment_method"));
    for (const std::string_view m : payments::METHODS)
        method->addItem(method_text(std::string(m)), QString::fromLatin1(m.data(), m.size()));
    auto* method_label = new QLabel(Words::tr("Method"), dialog);
    form->addRow(method_label, method);
    name_by_label(method_label, method);
    QLineEdit* reference = field("payment_reference", Words::tr("Reference"), QString());
    auto* box = new QDialogButtonBox(QDialogButtonBox::Cancel, dialog);
    QPushButton* ok = box->addButton(Words::tr("Record"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("payment_record"));
    form->addRow(box);
    connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // The widget pointers and the id are captured by value. Both catch branches keep the dialog
    // open, so the user can correct a field and press Record again.
    connect(box, &QDialogButtonBox::accepted, dialog, [=, this] {
        try {
            payments::NewPayment p;
            p.date = date->text().trimmed().toStdString();
            // The label is passed untranslated under the "Words" context, so read_amount can name
            // the field in its message.
            p.amount = read_amount(amount->text(), QT_TRANSLATE_NOOP("Words", "Amount"));
            p.method = method->currentData().toString().toStdString();
            p.reference = reference->text().trimmed().toStdString();
            payments::record_payment(id, p);
        } catch (const UserError& e) {
            dialogs_.error(dialog, Words::tr("Cannot record payment"), qs(e.what()));
            return;  // the dialog stays open for a correction
        } catch (const std::exception& e) {
            dialogs_.error(dialog, Words::tr("Cannot record payment"), qs(e.what()));
            return;
        }
        // The dialog is closed first, and only after a successful record is reload_ called.
        dialog->accept();
        reload_();
    });
    dialog->open();
    // The prefilled open amount is selected, so typing replaces it.
    amount->setFocus();
    amount->selectAll();
}

void PaymentsSection::remove_payment() {
    const QString title = Words::tr("Remove payment");
    const auto selected = list_->selectedItems();
    // With no selection nothing happens, so _ready's unsaved-changes box appears only when there
    // is a payment to remove.
    if (selected.isEmpty() || !_ready(title)) return;
    QTreeWidgetItem* item = selected.front();
    // The question quotes the row's amount and date exactly as they are shown in the list.
    if (!dialogs_.question(this, title,
                           Words::tr("Remove the payment of %1 of %2? Use this for a payment "
                                     "recorded by mistake; on an issued invoice the removal is "
                                     "recorded in the trail.")
                               .arg(item->text(3), item->text(0))))
        return;
    try {
        payments::remove_payment(item->data(0, Qt::UserRole).toLongLong());
    } catch (const std::exception& e) {
        dialogs_.error(this, title, qs(e.what()));
        return;
    }
    // The reload runs only after the removal succeeded.
    reload_();
}

}  // namespace tallyforge::app
