/*
 * Carries out issuing and the audit commands, and gives export and show the facts they need about
 * stored documents. issue handles each id on its own, so a refusal is reported on err while later
 * ids are still issued. audit either checks the trail or writes its events as one JSON array.
 * kept_kind_of decides which kind of file an export takes from the issue's kept copy.
 * write_document_member reads the document state and credit link to build show's document member.
 */
#include "document_commands.h"

#include "core/audit_trail.h"
#include "core/document_state.h"
#include "core/errors.h"
#include "core/kept_files.h"
#include "exporters/kept_documents.h"
#include "exporters/document_json.h"
#include "run.h"

namespace tallyforge::cli {

int issue(const Invocation& inv, std::ostream& out, std::ostream& err) {
    int status = EXIT_OK;
    for (const std::int64_t id : inv.invoice_ids) {
        try {
            const database::KeptFileMaker kept = exporters::kept_file_maker(id);
            const std::string number = database::issue_invoice(id, &kept);
            out << id << ' ' << number << '\n';
        } catch (const UserError& e) {
            // Only UserError is caught, so a database or file error stops the remaining ids.
            err << id << ": " << e.what() << " It was not issued.\n";
            status = EXIT_FAILURE_STATUS;
        }
    }
    return status;
}

int audit(const Invocation& inv, std::ostream& out, std::ostream& err) {
    if (inv.arguments[0] == "verify") {
        const audit_trail::TrailCheck check = audit_trail::verify_trail();
        (check.fault ? err : out) << check.sentence() << '\n';
        return check.fault ? EXIT_FAILURE_STATUS : EXIT_OK;
    }
    std::string text;
    exporters::JsonWriter json(text);
    json.begin_array();
    for (const audit_trail::AuditEvent& e : audit_trail::list_events(inv.invoice_id)) {
        json.begin_object();
        json.member("id", e.id);
        json.member("time", e.occurred_at);
        json.member("desk", e.desk);
        json.member("action", e.action);
        // An event without an invoice gets an explicit null, so every object has the same keys.
        json.key("invoice_id");
        if (e.invoice_id)
            json.value(*e.invoice_id);
        else
            json.null();
        json.member("invoice_number", e.invoice_number);
        json.member("figures", e.figures);
        json.member("previous_hash", e.previous_hash);
        json.member("hash", e.hash);
        json.end_object();
    }
    json.end_array();
    out << text << '\n';
    return EXIT_OK;
}

std::optional<std::string> kept_kind_of(const Invocation& inv) {
    if (inv.einvoice) return exporters::kept_kind(*inv.einvoice);
    // A PDF, also the default when no kind was given, maps to the kept PDF; xlsx, csv and json
    // give nothing and are rendered afresh.
    if (inv.output_kind.value_or(DocumentKind::pdf) == DocumentKind::pdf)
        return std::string(database::KEPT_PDF);
    return std::nullopt;
}

void write_document_member(exporters::JsonWriter& json, std::int64_t invoice_id) {
    const database::DocumentRecord document = database::load_document(invoice_id);
    const auto link = database::load_credit_link(invoice_id);
    // A draft credit note still gets its state and type, but no issue time or number pattern.
    if (document.state == database::DRAFT && !link) return;
    json.key("document");
    json.begin_object();
    json.member("state", document.state);
    if (document.state != database::DRAFT) {
        json.member("issued_at", document.issued_at);
        json.member("number_pattern", document.number_pattern);
    }
    exporters::write_document_type(json, link);
    json.end_object();
}

}  // namespace tallyforge::cli
