// One function per command: read the arguments that parse_arguments already checked, call
// the store or a writer, print the result.
#include "commands.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <system_error>

#include "core/database.h"
#include "core/document_settings.h"
#include "core/window_language.h"
#include "core/credit_notes.h"
#include "core/document_state.h"
#include "core/numbering.h"
#include "core/payments.h"
#include "core/einvoice_store.h"
#include "core/errors.h"
#include "core/invoice_rules.h"
#include "core/invoice_save.h"
#include "core/tax_breakdown.h"
#include "core/vat_store.h"
#include "credit_commands.h"
#include "document_commands.h"
#include "export_all.h"
#include "payment_commands.h"
#include "exporters/common.h"
#include "exporters/document_writers.h"
#include "exporters/payment_code.h"
#include "exporters/einvoice_exporter.h"
#include "exporters/kept_documents.h"
#include "exporters/record_json.h"
#include "exporters/vat_json.h"
#include "run.h"

namespace tallyforge::cli {
namespace {

namespace fs = std::filesystem;

template <typename T>
void print_json(std::ostream& out, const T& value) {
    out << exporters::to_json_text(value) << '\n';
}

// The invoice of a JSON invoice file; a missing or unreadable file fails with the system's
// message and the path.
exporters::InvoiceDocument read_invoice_file(const fs::path& path) {
    if (fs::is_directory(path))
        throw std::system_error(std::make_error_code(std::errc::is_a_directory), path.string());
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::system_error(errno, std::generic_category(), path.string());
    std::ostringstream text;
    text << file.rdbuf();
    return exporters::parse_invoice_json(text.str());
}

// Reads the invoice first, so an unknown id fails with the store's "Invoice not found."
// before anything is written.
StoredInvoiceWithItems stored_invoice(const Invocation& inv) {
    return database::get_invoice(*inv.invoice_id);
}

// The invoice as written: in the --language given, else in its own document language.
InvoiceRecord in_language(const InvoiceRecord& invoice,
                          const std::optional<std::string>& language) {
    InvoiceRecord out = invoice;
    if (language) out.document_language = *language;
    return out;
}

// With --einvoice, the seller's data come from the e-invoicing settings and the pre-flight
// refuses, writing nothing, when any datum is missing. A PDF's pages are of the book's paper
// size; `render` of a plain document works on files only and keeps to Letter.
// `credit` is what a credit note corrects (nothing for an invoice).
void write_document(const Invocation& inv, const InvoiceRecord& stored_record,
                    const std::vector<LineItem>& items, const InvoiceVat& vat,
                    const EinvoiceDetails& details,
                    const std::optional<database::CreditLink>& credit, bool book_open) {
    const InvoiceRecord invoice = in_language(stored_record, inv.language);
    const PaperSize paper =
        book_open ? paper_size_of(database::load_document_settings()) : PaperSize::letter;
    if (inv.einvoice)
        exporters::export_einvoice(*inv.einvoice, invoice, items, vat,
                                   database::load_einvoice_settings(), details, inv.arguments[1],
                                   paper, corrected_invoice(credit));
    else {
        // The payment code needs the book's seller settings: a rendered file goes without; a
        // credit note asks for no payment.
        const auto code = book_open && !credit && inv.output_kind == DocumentKind::pdf
                              ? exporters::book_payment_code(invoice)
                              : std::nullopt;
        write_invoice_document(*inv.output_kind, invoice, items, vat, inv.arguments[1], paper,
                               code ? &*code : nullptr, credit);
    }
}

// With --recompute, every total of the file is reckoned from its lines as the window reckons
// them, so that a total its lines contradict is neither stored nor written.
exporters::InvoiceDocument read_invoice_input(const Invocation& inv) {
    exporters::InvoiceDocument doc = read_invoice_file(inv.arguments[0]);
    if (inv.recompute) {
        const std::string category =
            doc.einvoice ? invoice_rules::trim(doc.einvoice->vat_category) : "";
        const tax::TaxBreakdown breakdown =
            tax::compute_breakdown(doc.invoice, doc.items, doc.vat, category);
        invoice_rules::require_finite(breakdown.totals);
        tax::apply_breakdown(breakdown, doc.invoice, doc.items);
    }
    return doc;
}

void render(const Invocation& inv, std::ostream&) {
    const exporters::InvoiceDocument doc = read_invoice_input(inv);
    // A credit note's file (its "document" object) is written as the credit note it is.
    write_document(inv, doc.invoice, doc.items, doc.vat, doc.einvoice.value_or(EinvoiceDetails{}),
                   doc.credit, inv.einvoice.has_value());
}

void import_invoice(const Invocation& inv, std::ostream& out) {
    const exporters::InvoiceDocument doc = read_invoice_input(inv);
    // The window refuses such amounts when it collects the form; the store takes the
    // record's own totals, so the same rule applies here before anything is saved.
    exporters::require_finite_amounts(doc.invoice, doc.items);
    try {
        // A file taken from `show` carries the revision and the time it was read: a stored
        // invoice changed since then is not overwritten.
        // The store tells a stale file so before it checks the amount paid against the ledger:
        // that may differ only because a payment was recorded since the file was read.
        database::InvoiceReading read;
        if (inv.invoice_id) read = {doc.revision, doc.updated_at};
        database::InvoiceAttachments attachments;
        attachments.einvoice = doc.einvoice;
        // Checked with the file; a stored invoice imported over loses data the file lacks.
        if (doc.vat.uses_new_data() || inv.invoice_id) attachments.vat = doc.vat;
        const std::int64_t id =
            database::save_invoice_whole(doc.invoice, doc.items, attachments, inv.invoice_id, read);
        out << id << '\n';
    } catch (const DatabaseError& e) {
        if (e.is_duplicate_invoice_number()) throw UserError("That invoice number already exists.");
        throw;
    }
}

void show(const Invocation& inv, std::ostream& out) {
    const StoredInvoiceWithItems stored = stored_invoice(inv);
    std::string text;
    exporters::JsonWriter json(text);
    json.begin_object();
    json.key("invoice");
    const EinvoiceDetails details = database::load_invoice_einvoice(*inv.invoice_id);
    // The document language goes into the e-invoice details when they are shown.
    exporters::write_json(json, stored.invoice, details.empty());
    const InvoiceVat vat = database::load_invoice_vat(*inv.invoice_id);
    json.key("items");
    exporters::write_items_json(json, stored.items, vat);
    exporters::write_vat_members(json, vat,
                                 tax::compute_breakdown(stored.invoice.record, stored.items, vat,
                                                        invoice_rules::trim(details.vat_category)));
    if (!details.empty()) {
        json.key("einvoice");
        exporters::write_json(json, details, stored.invoice.record.document_language);
    }
    // Beside the invoice, not in it: the invoice object keeps the keys of the JSON export.
    json.key("revision");
    json.begin_object();
    json.member("number", stored.invoice.revision);
    json.end_object();
    write_document_member(json, *inv.invoice_id);
    json.end_object();
    out << text << '\n';
}

void export_invoice(const Invocation& inv, std::ostream&) {
    const StoredInvoiceWithItems stored = stored_invoice(inv);
    // An issued invoice in a kind kept at its issue is written as it was issued; a copy in
    // another language is written afresh from the same frozen data.
    const bool own_language =
        !inv.language || *inv.language == stored.invoice.record.document_language;
    if (const auto kind = kept_kind_of(inv);
        own_language && kind &&
        exporters::write_kept_file(*inv.invoice_id, *kind, inv.arguments[1]))
        return;
    write_document(inv, stored.invoice.record, stored.items,
                   database::load_invoice_vat(*inv.invoice_id),
                   database::load_invoice_einvoice(*inv.invoice_id),
                   database::load_credit_link(*inv.invoice_id), true);
}

void list(const Invocation& inv, std::ostream& out) {
    std::vector<InvoiceSummary> rows = database::list_invoices(inv.search, inv.status);
    if (inv.state) {
        const std::map<std::int64_t, std::string> states = database::document_states();
        std::erase_if(rows, [&](const InvoiceSummary& row) {
            const auto found = states.find(row.id);
            return (found == states.end() ? std::string(database::DRAFT) : found->second) !=
                   *inv.state;
        });
    }
    keep_type(inv, rows);
    print_json(out, rows);
}

void recent(const Invocation& inv, std::ostream& out) {
    print_json(out, database::recent_invoices(inv.limit));
}

void customers(const Invocation& inv, std::ostream& out) {
    print_json(out, database::list_customers(inv.search));
}

void metrics(const Invocation&, std::ostream& out) {
    print_json(out, database::dashboard_metrics());
}

void next_number(const Invocation& inv, std::ostream& out) {
    const std::string date =
        inv.arguments.empty() ? database::local_timestamp().substr(0, 10) : inv.arguments[0];
    out << database::generate_invoice_number(date) << '\n';
}

void mark_paid(const Invocation& inv, std::ostream&) {
    stored_invoice(inv);
    database::mark_invoice_paid(*inv.invoice_id);
}

void delete_invoice(const Invocation& inv, std::ostream&) {
    stored_invoice(inv);
    database::delete_invoice(*inv.invoice_id);
}

// As the history page does: the listed invoices in the settings' currency, and no file
// when nothing matches.
void register_export(const Invocation& inv, std::ostream&) {
    std::vector<InvoiceSummary> invoices = database::list_invoices(inv.search, inv.status);
    if (invoices.empty()) throw UserError("There are no matching invoices to export.");
    database::count_credit_notes_negative(invoices);
    exporters::document_writers().export_invoice_register(
        invoices, inv.arguments[0], currency_symbol_of(database::load_settings()), {});
}

// A setting as the settings page passes it: the two numbers are read as typed amounts
// (a due period is cut to whole days, and one too large to be held is refused as the page
// refuses it), everything else stays text.
database::SettingValue setting_value(const std::string& key, const std::string& value) {
    if (key == "default_tax_rate") return invoice_rules::parse_number(value, "Default tax rate");
    if (key == "default_due_days") {
        const double days = invoice_rules::parse_number(value, "Default due days");
        if (!(days < 9.2e18)) throw UserError("Default due days must contain a valid number.");
        return static_cast<std::int64_t>(std::trunc(days));
    }
    return value;
}

// Only the given keys change: the stored row is read, the given values laid over it, and
// the store's normalisation applies to the whole row as the settings page's save does
// (so a due period of 0 or an empty one becomes 30 days, as in the window).
// The e-invoicing and the documents' settings, stored in tables of their own, are printed
// after the eleven.
void settings(const Invocation& inv, std::ostream& out) {
    if (!inv.settings.empty()) {
        database::SettingsInput input =
            database::to_settings_input(database::load_settings().value_or(SettingsRecord{}));
        EinvoiceSettings einvoice = database::load_einvoice_settings();
        DocumentSettings documents = database::load_document_settings();
        bool einvoice_changed = false, documents_changed = false;
        for (const auto& setting : inv.settings) {
            const std::string& key = setting.first;
            const std::string& value = setting.second;
            const auto e = std::find_if(EINVOICE_SETTING_KEYS.begin(), EINVOICE_SETTING_KEYS.end(),
                                        [&](const auto& k) { return k.name == key; });
            if (key == "payment_code") continue;  // saved below
            if (key == "number_pattern" || key == "credit_note_pattern") {
                // Checked before anything of this run is saved.
                if (const auto fault = numbering::pattern_fault(value)) throw UserError(*fault);
                continue;
            }
            if (key == "language") continue;  // checked with the arguments; saved below
            if (e != EINVOICE_SETTING_KEYS.end()) {
                einvoice.*(e->field) = value;
                einvoice_changed = true;
            } else if (key == "paper_size") {
                const std::optional<std::string> paper = paper_size_value(value);
                if (!paper) throw UserError("Paper size must be letter or a4.");
                documents.paper_size = *paper;
                documents_changed = true;
            } else {
                input[key] = setting_value(key, value);
            }
        }
        database::save_settings(input);
        if (einvoice_changed) database::save_einvoice_settings(einvoice);
        if (documents_changed) database::save_document_settings(documents);
        for (const auto& [key, value] : inv.settings)
            if (key == "number_pattern")
                database::save_number_pattern(value);
            else if (key == "credit_note_pattern")
                database::save_credit_note_pattern(value);
            else if (key == "payment_code")
                payments::save_payment_code_enabled(value == "on");
            else if (key == "language")
                database::save_window_language(value);
    }
    std::string text;
    exporters::JsonWriter json(text);
    exporters::write_json(json, database::load_settings().value_or(SettingsRecord{}),
                          database::load_einvoice_settings(), database::load_document_settings(),
                          database::load_number_pattern(), database::load_credit_note_pattern(),
                          database::load_window_language());
    out << text << '\n';
}

void backup(const Invocation& inv, std::ostream&) { database::backup_database(inv.arguments[0]); }

void restore(const Invocation& inv, std::ostream&) { database::restore_database(inv.arguments[0]); }

using Command = void (*)(const Invocation&, std::ostream&);

const std::map<std::string, Command, std::less<>> COMMANDS = {
    {"render", render},
    {"import", import_invoice},
    {"show", show},
    {"export", export_invoice},
    {"list", list},
    {"recent", recent},
    {"customers", customers},
    {"metrics", metrics},
    {"next-number", next_number},
    {"mark-paid", mark_paid},
    {"delete", delete_invoice},
    {"register", register_export},
    {"credit", credit},
    {"settings", settings},
    {"backup", backup},
    {"restore", restore},
};

}  // namespace

BookUse book_use(const Invocation& inv) {
    // An e-invoice takes the seller's data from the book's e-invoicing settings.
    if (inv.command == "render") return inv.einvoice ? BookUse::reads : BookUse::none;
    if (inv.command == "restore") return BookUse::replaces;
    if (inv.command == "import" || inv.command == "mark-paid" || inv.command == "delete" ||
        inv.command == "issue" || inv.command == "credit" || inv.command == "pay" ||
        inv.command == "unpay" ||
        (inv.command == "import-payments" && inv.payment_options.contains("apply")) ||
        (inv.command == "settings" && !inv.settings.empty()))
        return BookUse::changes;
    return BookUse::reads;
}

int run_command(const Invocation& inv, std::ostream& out, std::ostream& err, bool terminal) {
    // The one command that reports progress and may fail for some invoices but not others.
    if (inv.command == "export-all") return export_all(inv, out, err, terminal);
    if (inv.command == "issue") return issue(inv, out, err);
    if (inv.command == "audit") return audit(inv, out, err);
    if (inv.command == "pay") return pay(inv, out, err);
    if (inv.command == "payments") return list_payments(inv, out, err);
    if (inv.command == "unpay") return unpay(inv, out, err);
    if (inv.command == "import-payments") return import_payments(inv, out, err);
    COMMANDS.at(inv.command)(inv, out);
    return EXIT_OK;
}

}  // namespace tallyforge::cli
