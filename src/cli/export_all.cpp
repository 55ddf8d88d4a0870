// The list is read once and the file names are chosen in list order before any work starts,
// so the names do not depend on which thread finishes first. Each worker then reads one
// stored invoice at a time and writes its file; the calling thread works too and keeps the
// progress bar up to date.
#include "export_all.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/database.h"
#include "core/document_state.h"
#include "core/einvoice_store.h"
#include "core/errors.h"
#include "core/vat_store.h"
#include "core/payments.h"
#include "credit_commands.h"
#include "export_names.h"
#include "document_commands.h"
#include "exporters/einvoice_exporter.h"
#include "exporters/kept_documents.h"
#include "invoice_documents.h"
#include "progress_bar.h"
#include "run.h"

namespace tallyforge::cli {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t FAILURES_NAMED = 10;  // in the summary; every one is reported above it
constexpr std::size_t BATCH = 32;           // invoices read through one connection

struct PlannedFile {
    std::int64_t id;
    std::string invoice_number;
    fs::path path;
};

const char* extension_of(DocumentKind kind) {
    switch (kind) {
        case DocumentKind::pdf: return "pdf";
        case DocumentKind::xlsx: return "xlsx";
        case DocumentKind::csv: return "csv";
        case DocumentKind::json: return "json";
    }
    return "pdf";
}

// The extension of the files written, without its point.
std::string extension_of(const Invocation& inv) {
    if (inv.einvoice) return std::string(exporters::einvoice_extension(*inv.einvoice).substr(1));
    return extension_of(inv.output_kind.value_or(DocumentKind::pdf));
}

std::vector<PlannedFile> plan_files(const Invocation& inv, const fs::path& folder) {
    ExportNames names(extension_of(inv));
    std::vector<PlannedFile> files;
    for (const InvoiceSummary& summary : database::list_invoices(inv.search, inv.status))
        files.push_back({summary.id, summary.invoice_number, folder / names.next(summary.invoice_number)});
    return files;
}

int worker_count(const Invocation& inv, std::size_t files) {
    const int cores = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    const int wanted = inv.jobs.value_or(cores);
    return static_cast<int>(std::max<std::size_t>(1, std::min<std::size_t>(wanted, files)));
}

std::string summary_line(std::size_t total, const std::vector<const PlannedFile*>& failed,
                         const fs::path& folder) {
    std::string line = "Exported " + grouped_count(total - failed.size()) + " of " +
                       grouped_count(total) + (total == 1 ? " invoice" : " invoices") + " to " +
                       folder.string();
    if (failed.empty()) return line + ".";
    line += "; " + grouped_count(failed.size()) + " failed: ";
    for (std::size_t i = 0; i < failed.size() && i < FAILURES_NAMED; ++i)
        line += (i ? ", " : "") + failed[i]->invoice_number;
    if (failed.size() > FAILURES_NAMED)
        line += ", and " + grouped_count(failed.size() - FAILURES_NAMED) + " more";
    return line + ".";
}

}  // namespace

int export_all(const Invocation& inv, std::ostream& out, std::ostream& err, bool show_progress) {
    const fs::path folder = inv.arguments[0];
    const DocumentKind kind = inv.output_kind.value_or(DocumentKind::pdf);
    fs::create_directories(folder);
    const std::vector<PlannedFile> files = plan_files(inv, folder);
    const PaperSize paper = paper_size_of(database::load_document_settings());
    // E-invoices: the seller's data once for the run, each invoice's details with it; an
    // invoice the pre-flight refuses is reported with every sentence, the others are written.
    const EinvoiceSettings seller =
        inv.einvoice ? database::load_einvoice_settings() : EinvoiceSettings{};
    // Issued invoices in a kind kept at their issue are written as they were issued.
    const std::optional<std::string> kept_kind = kept_kind_of(inv);
    const std::map<std::int64_t, std::string> states =
        kept_kind ? database::document_states() : std::map<std::int64_t, std::string>{};
    // The payment code's seller data and setting, once for the run.
    const EinvoiceSettings payee = kind == DocumentKind::pdf && !inv.einvoice
                                       ? database::load_einvoice_settings()
                                       : EinvoiceSettings{};
    const bool with_code = !payee.iban.empty() && payments::payment_code_enabled();
    // Credit notes carry the invoice they correct: the links once for the run.
    const std::map<std::int64_t, database::CreditLink> links = database::credit_links();
    const auto link_of = [&links](std::int64_t id) -> std::optional<database::CreditLink> {
        const auto found = links.find(id);
        if (found == links.end()) return std::nullopt;
        return found->second;
    };
    const auto write_file = [&](const StoredInvoiceWithItems& invoice, const InvoiceVat& vat,
                                const fs::path& path) {
        if (states.contains(invoice.invoice.id) &&
            exporters::write_kept_file(invoice.invoice.id, *kept_kind, path))
            return;
        const std::optional<database::CreditLink> credit = link_of(invoice.invoice.id);
        if (!inv.einvoice) {
            // A credit note asks for no payment: no payment code.
            const auto code = credit ? std::nullopt
                                     : exporters::payment_code_for(invoice.invoice.record, payee,
                                                                   with_code);
            return write_invoice_document(kind, invoice.invoice.record, invoice.items, vat, path,
                                          paper, code ? &*code : nullptr, credit);
        }
        exporters::export_einvoice(*inv.einvoice, invoice.invoice.record, invoice.items, vat,
                                   seller, database::load_invoice_einvoice(invoice.invoice.id),
                                   path, paper, corrected_invoice(credit));
    };

    std::vector<std::string> reasons(files.size());  // empty for a file written
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    ProgressBar progress(err, files.size(), show_progress);
    // Workers take the list a batch at a time and read each batch through one connection.
    const auto export_batch = [&](std::size_t first) {
        const std::size_t end = std::min(files.size(), first + BATCH);
        std::vector<std::int64_t> ids;
        for (std::size_t i = first; i < end; ++i) ids.push_back(files[i].id);
        std::vector<std::optional<StoredInvoiceWithItems>> stored;
        std::vector<InvoiceVat> vats;
        try {
            stored = database::get_invoices(ids);
            vats = database::load_invoices_vat(ids);
        } catch (const std::exception& e) {
            for (std::size_t i = first; i < end; ++i) reasons[i] = e.what();
            done.fetch_add(end - first);
            return;
        }
        for (std::size_t i = first; i < end; ++i) {
            try {
                const std::optional<StoredInvoiceWithItems>& invoice = stored[i - first];
                if (!invoice) throw UserError("Invoice not found.");
                write_file(*invoice, vats[i - first], files[i].path);
            } catch (const std::exception& e) {
                reasons[i] = *e.what() ? e.what() : "The file could not be written.";
            }
            done.fetch_add(1);
        }
    };
    // Only the calling thread draws, after each of its batches.
    const auto work = [&](bool draws) {
        for (std::size_t first; (first = next.fetch_add(BATCH)) < files.size();) {
            export_batch(first);
            if (draws) progress.update(done.load());
        }
    };
    {
        std::vector<std::jthread> helpers;
        for (int n = 1; n < worker_count(inv, (files.size() + BATCH - 1) / BATCH); ++n) helpers.emplace_back(work, false);
        work(true);
        while (done.load() < files.size()) {
            progress.update(done.load());
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    progress.update(files.size());
    progress.finish();

    std::vector<const PlannedFile*> failed;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (reasons[i].empty()) continue;
        failed.push_back(&files[i]);
        // A refusal holds one sentence a line: each is told with the invoice's number.
        std::istringstream lines(reasons[i]);
        for (std::string line; std::getline(lines, line);)
            err << files[i].invoice_number << ": " << line << '\n';
    }
    out << summary_line(files.size(), failed, folder) << '\n';
    return failed.empty() ? EXIT_OK : EXIT_FAILURE_STATUS;
}

}  // namespace tallyforge::cli
