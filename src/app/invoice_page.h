// The invoice workspace: the page on which one invoice is typed, recalculated live,
// checked, saved and exported. It owns its fields, its line-item rows and the id of the
// stored invoice it edits.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/invoice_form.h"
#include "core/credit_notes.h"
#include "core/database.h"
#include "core/document_state.h"
#include "core/records.h"
#include "exporters/einvoice_document.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace tallyforge::app {

class AllowancesSection;
class ElidedLabel;
class DocumentLanguageRow;
class EinvoiceSection;
class PaymentsSection;
class ItemRow;
class Tallyforge;
struct ExportKind;

class InvoicePage : public QWidget {
    Q_OBJECT
public:
    // Builds the page (its two action bars and four cards) with empty values; it does not
    // fill it. The window's page switch creates it.
    InvoicePage(Tallyforge& window, QWidget* parent = nullptr);
    ~InvoicePage() override;

    // Fresh invoice: number, dates, defaults from the settings, one plain row.
    void new_invoice();
    // Fills the form from a stored invoice and keeps its id for the next save.
    void load_invoice(const StoredInvoiceWithItems& stored);

    // Sets every field, in the FormValues order, then refreshes the logo preview and the
    // summary once. Used by new, open and the history's duplicate.
    void fill_form(const FormValues& values);
    // Drops every row and adds one per item, filled from it; with no items, one plain row
    // when `plain_row_when_empty`. The summary is recalculated once at the end.
    void replace_items(const std::vector<LineItem>& items, bool plain_row_when_empty);

    // The invoice's VAT data beyond its one rate (lines' rates, categories and units by
    // position, allowances and charges): read with a stored invoice, saved with it, carried
    // by a duplicate, and used by the live summary, the strict pass and every export.
    const InvoiceVat& vat() const { return vat_; }
    void set_vat(InvoiceVat vat);
    // "Rates per line": each line shows its VAT rate, category and unit in a compact column.
    // It cannot be turned off while a line has data of its own (a box says so).
    void set_rates_per_line(bool on);
    bool rates_per_line() const { return vat_.rates_per_line; }

    std::optional<std::int64_t> current_invoice_id() const { return current_invoice_id_; }
    // Another invoice (or none) from here on: the time stamp read with the previous one no
    // longer applies, so a save with an id set this way is not checked for changes elsewhere.
    void set_current_invoice_id(std::optional<std::int64_t> id) {
        current_invoice_id_ = id;
        read_ = {};
        _show_payments();
    }
    QString save_state() const;
    void set_save_state(const QString& text);

    // Unsaved work: the form as it is now counts as opened or saved; a later change to any
    // field, row, the logo or the e-invoice details makes has_unsaved_changes true. A page
    // never marked (a draft brought back) has unsaved changes from the start.
    void mark_unchanged();
    bool has_unsaved_changes() const;
    // The revision and time stamp of the stored invoice as it was read or last saved here.
    const database::InvoiceReading& reading() const { return read_; }
    // Continues work on a stored invoice as it was read (a draft of it brought back): a save
    // is refused as usual when it has changed elsewhere since.
    void set_current_invoice_id(std::optional<std::int64_t> id, database::InvoiceReading read) {
        current_invoice_id_ = id;
        read_ = std::move(read);
        _show_payments();
    }

    // Puts the keyboard focus on the first empty field of the header (then the customer
    // name), or on the business name when all are filled.
    void focus_first_field();

    // Live pass: line totals of the rows, the four summary figures, the status rule.
    void recalculate_totals();
    // The form's fields and rows as typed.
    FormValues form_values() const;
    std::vector<LineTexts> line_texts() const;
    // Strict pass, in the fixed order of checks; throws UserError with the first sentence.
    CollectedInvoice collect_invoice() const;
    // Collects and stores; error boxes on failure. Not quiet: confirms with a box.
    bool save_invoice(bool quiet = false);
    // Asks, then starts a fresh invoice.
    void clear_all_fields();
    // "Issue invoice" (Ctrl+I): after a confirmation that says what it means, saves, issues the
    // invoice (its final number, frozen) and opens it again, read-only (issue_actions.cpp).
    void issue_invoice();
    // True while the page shows an issued (or cancelled) invoice, which opens read-only.
    bool is_final() const { return final_; }
    // "Credit note…" of an issued invoice: the dialog (whole invoice, lines, or an amount per
    // VAT group), then the new draft credit note opens here (credit_actions.cpp).
    void credit_note();

    // Line-item rows (never fewer than one through the remove button).
    ItemRow& add_item_row(const LineItem* item = nullptr, const QString& preset = {});
    void remove_item_row(ItemRow& row);
    // Puts the last removed row back in its place, as it was typed; one step only.
    void undo_remove_line();
    bool can_undo_remove_line() const { return removed_line_.has_value(); }
    void _clear_items();
    const std::vector<std::unique_ptr<ItemRow>>& item_rows() const { return item_rows_; }

    // Business logo of this invoice.
    void choose_invoice_logo();
    void remove_invoice_logo();
    void _update_invoice_logo_preview();
    QString invoice_logo_path() const { return invoice_logo_path_; }

    // Export actions: quiet save, save dialog in the exports folder, the writer, a box.
    void export_pdf();
    void export_excel();
    void export_csv();
    void export_json();
    // After the quiet save, writes the PDF to a temporary folder and hands it to the
    // desktop, whose viewer prints it.
    void print_invoice();
    // The e-invoice menu: after the quiet save, the pre-flight lists every missing datum in
    // one box and writes nothing; otherwise as the other exports, to {number}.xml.
    void export_einvoice(exporters::EinvoiceKind kind);
    EinvoiceSection* einvoice_section() const { return einvoice_section_; }
    std::optional<CollectedInvoice> _before_export();
    QString _export_path(const QString& ext, const QString& title, const QString& invoice_number);

    // Picking a name from the customer list fills phone, e-mail and address.
    void _customer_selected(const QString& name);
    // The completion of the customer name as it is typed.
    void _complete_customer_names();

protected:
    // Keys of the line-item fields: Return in a line's last field goes on to the next line
    // (a new one after the last), Up and Down move to the same field of the line above or
    // below.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class RecalcBatch;

    // "+ Product / item" and the other add buttons: a new line (with the preset) whose
    // description takes the focus.
    void _add_line_to_type(const QString& preset = {});

    void _build_invoice_action_bar(QGridLayout* column, int row, bool top);
    QFrame* _card(QGridLayout* column, int row, const QString& title);
    void _build_invoice_header(QGridLayout* column, int row);
    void _build_customer_card(QGridLayout* column, int row);
    void _build_items_card(QGridLayout* column, int row);
    void _build_notes_totals(QGridLayout* column, int row);
    void _build_items_frame();
    // The VAT column of every row shown (with the line's data) or taken away.
    void _show_line_vat();
    void _line_vat_edited(const ItemRow& row);
    void _rates_per_line_toggled(bool on);
    // After "Tax rate (%)" is left changed: offers the new rate to the lines at the old one.
    void _tax_rate_committed();
    void _allowances_edited();
    ItemRow& _add_row(const QString& symbol, const LineItem* item, const QString& preset);
    QLineEdit* _amount_entry(const QString& object_name, const QString& accessible,
                             const QString& starting, const QString& placeholder);
    void _export(const ExportKind& kind);
    // Shows the stored invoice as the final document it is: one line on when it was issued
    // and how to correct it, every input read-only, Save, Issue and the edits unavailable.
    void _show_final(const database::DocumentRecord& document);
    // A credit note's page: titled "Credit note" with "Corrects invoice NUMBER of DATE".
    void _show_credit_note(const database::CreditLink& link);
    // On an issued invoice that is no credit note and not cancelled: "Credit note…" in the top
    // action bar where "Issue invoice" was.
    void _offer_credit_note();
    // After a refusal of the invoice number as a duplicate: offers the next free number and,
    // when the user takes it, puts it in the number field and saves again.
    bool _offer_free_number(bool quiet);
    // The Tab chain as the page reads: the widgets before the rows, each row's fields in
    // order, then the widgets after them.
    void _order_focus_chain();
    // "E-invoice" and its menu, for the action bar whose names start with `prefix`.
    QPushButton* _einvoice_button(QWidget* bar, const QString& prefix);
    QString _currency_symbol() const;
    // The payments section follows the invoice open (none for one not saved).
    void _show_payments();
    // The settings row, or nothing when it is absent or cannot be read (then reported).
    std::optional<SettingsRecord> _read_settings();
    // Shows the first failure to read the store while the page is built or filled; later
    // ones on the same page add no box.
    void _report_load_failure(const std::exception& error);

    Tallyforge& window_;
    std::vector<QWidget*> chain_before_rows_;
    std::vector<QWidget*> chain_after_rows_;
    std::optional<std::int64_t> current_invoice_id_;
    // The stored invoice's revision and updated_at when this page opened or last saved it: a
    // save over a newer stored version (another desk or program changed it) is refused.
    database::InvoiceReading read_;
    QString invoice_logo_path_;
    std::vector<std::unique_ptr<ItemRow>> item_rows_;
    int batch_depth_ = 0;
    bool recalc_pending_ = false;
    bool load_failure_shown_ = false;
    struct Baseline {
        FormValues values;
        std::vector<LineTexts> lines;
        EinvoiceDetails details;
        InvoiceVat vat;
    };
    std::optional<Baseline> baseline_;
    struct RemovedLine {
        std::size_t index;
        LineTexts texts;
        LineVat vat;
    };
    std::optional<RemovedLine> removed_line_;
    InvoiceVat vat_;
    QCheckBox* rates_per_line_ = nullptr;
    AllowancesSection* allowances_ = nullptr;
    QLabel* vat_heading_ = nullptr;
    // "Tax rate (%)" as it stood when last filled or left.
    QString committed_tax_rate_;
    bool final_ = false;
    // The invoice a credit note's page corrects; nothing on an invoice's page.
    std::optional<database::CreditLink> credit_link_;
    // "Invoice NUMBER was issued on DATE ...": what a save of the final invoice is told.
    QString final_sentence_;
    // Above the top action bar: the issued invoice's line goes here.
    QVBoxLayout* top_area_ = nullptr;

    QScrollArea* scroll_ = nullptr;
    ElidedLabel* save_state_ = nullptr;
    QLineEdit* business_name_ = nullptr;
    QLineEdit* invoice_number_ = nullptr;
    QLineEdit* invoice_date_ = nullptr;
    QLineEdit* due_date_ = nullptr;
    QLabel* invoice_logo_preview_ = nullptr;
    QComboBox* customer_combo_ = nullptr;
    QLineEdit* customer_phone_ = nullptr;
    QLineEdit* customer_email_ = nullptr;
    QPlainTextEdit* customer_address_ = nullptr;
    EinvoiceSection* einvoice_section_ = nullptr;
    DocumentLanguageRow* document_language_ = nullptr;
    PaymentsSection* payments_section_ = nullptr;
    QFrame* items_frame_ = nullptr;
    QGridLayout* items_grid_ = nullptr;
    QGridLayout* items_card_grid_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    QPlainTextEdit* terms_ = nullptr;
    QLineEdit* tax_rate_ = nullptr;
    QLineEdit* discount_ = nullptr;
    QLineEdit* amount_paid_ = nullptr;
    QComboBox* status_ = nullptr;
    QLabel* subtotal_ = nullptr;
    QLabel* tax_amount_ = nullptr;
    QLabel* total_ = nullptr;
    QLabel* balance_ = nullptr;
    // One line per VAT group under the totals, shown only when there are groups to tell.
    QLabel* vat_groups_ = nullptr;
};

}  // namespace tallyforge::app
