// The history's issue of several selected drafts at once: a confirmation, the issues one by one
// as long work with its progress, and a summary of what was issued, what failed and why, and
// what was skipped because it was issued already.
#include <QItemSelectionModel>
#include <algorithm>
#include <map>
#include <vector>

#include "app/dialogs.h"
#include "app/history_page.h"
#include "app/invoice_list_view.h"
#include "app/long_work.h"
#include "app/tallyforge.h"
#include "app/window_words.h"
#include "core/document_state.h"
#include "core/errors.h"
#include "core/kept_files.h"
#include "exporters/kept_documents.h"

namespace tallyforge::app {
namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// One entry per attempted draft, in the order issued, which the summary lists.
struct IssueResult {
    std::string number;   // as listed
    std::string outcome;  // the final number, or the sentence of the failure
    bool issued = false;
};

// `one` and `many` are marked for translation where they are written.
QString count_of(std::size_t n, const char* one, const char* many) {
    // Only exactly one takes the singular: count_of(1, …) gives "1 selected draft", while 0 or 3
    // give "0 selected drafts" or "3 selected drafts".
    return QString::number(n) + QLatin1Char(' ') + Words::tr(n == 1 ? one : many);
}

}  // namespace

void HistoryPage::history_issue() {
    Dialogs& dialogs = window_.dialogs();
    const QString title = Words::tr("Issue invoices");
    // The selection in the list's order.
    QModelIndexList rows = history_tree_->selectionModel()->selectedRows();
    // Rows are sorted by row number so drafts are issued and reported top to bottom.
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::vector<InvoiceSummary> drafts, skipped;
    std::map<std::int64_t, std::string> states;
    try {
        // Any id present in this map counts as issued; a failed read stops before anything is
        // asked or issued.
        states = database::document_states();
    } catch (const std::exception& e) {
        dialogs.error(this, title, qs(e.what()));
        return;
    }
    // Each selected row goes to exactly one of the two lists: skipped when issued, drafts
    // otherwise.
    for (const QModelIndex& index : rows) {
        const InvoiceSummary& invoice = history_tree_->invoice_model().invoice_at(index.row());
        (states.contains(invoice.id) ? skipped : drafts).push_back(invoice);
    }
    // The emptiness check comes after the loop, which does nothing on an empty selection.
    if (rows.isEmpty()) {
        dialogs.information(this, Words::tr("Invoice history"),
                            Words::tr("Select an invoice first."));
        return;
    }
    if (drafts.empty()) {
        dialogs.information(this, title,
                            Words::tr("No draft is selected: the selected invoices are "
                                      "issued already, and an issued invoice is not issued "
                                      "again."));
        return;
    }
    QString question =
        Words::tr(
            "Issue %1? Each is checked and receives its final number from the "
            "numbering pattern. After that they can no longer be changed or deleted: "
            "a correction needs a credit note.")
            .arg(count_of(drafts.size(), QT_TRANSLATE_NOOP("Words", "selected draft"),
                          QT_TRANSLATE_NOOP("Words", "selected drafts")));
    if (!skipped.empty())
        question += Words::tr(" %1 already issued will be skipped.")
                        .arg(count_of(skipped.size(), QT_TRANSLATE_NOOP("Words", "invoice"),
                                      QT_TRANSLATE_NOOP("Words", "invoices")));
    // Declining the question issues nothing.
    if (!dialogs.question(this, title, question)) return;

    // Each draft is issued on its own: one that fails its checks leaves the others issued.
    std::vector<IssueResult> results;
    // Progress is reported before each draft with the number done so far, then once at the end:
    // three drafts report 0/3, 1/3, 2/3 and 3/3.
    const auto issue_all = [&](const ProgressCallback& progress) {
        const auto total = static_cast<std::int64_t>(drafts.size());
        for (const InvoiceSummary& draft : drafts) {
            progress(static_cast<std::int64_t>(results.size()), total);
            IssueResult result{draft.invoice_number, {}, false};
            try {
                // A kept-file maker is made for each draft and passed by address; issue_invoice
                // returns the final number kept as the outcome.
                const database::KeptFileMaker kept = exporters::kept_file_maker(draft.id);
                result.outcome = database::issue_invoice(draft.id, &kept);
                result.issued = true;
            } catch (const Cancelled&) {
                throw;
            } catch (const std::exception& e) {
                result.outcome = e.what();
            }
            results.push_back(std::move(result));
        }
        progress(total, total);
    };
    bool cancelled = false;
    // An error escaping the long work is shown, and the summary still reports the results gathered
    // until then.
    try {
        cancelled = run_long_work(this, {title, Words::tr("Issuing the selected drafts\u2026")},
                                  issue_all) == WorkOutcome::cancelled;
    } catch (const std::exception& e) {
        dialogs.error(this, title, qs(e.what()));
    }
    // The list is reloaded quietly, whatever happened, so newly issued rows show their state.
    refresh_live();

    const auto issued = static_cast<std::size_t>(
        std::count_if(results.begin(), results.end(), [](const auto& r) { return r.issued; }));
    QString text = Words::tr("Issued %1 of %2.")
                       .arg(QString::number(issued),
                            count_of(drafts.size(), QT_TRANSLATE_NOOP("Words", "selected draft"),
                                     QT_TRANSLATE_NOOP("Words", "selected drafts")));
    if (issued > 0) {
        text += QStringLiteral("\n");
        for (const IssueResult& r : results)
            if (r.issued) text += Words::tr("\n\u2022 %1 as %2").arg(qs(r.number), qs(r.outcome));
    }
    if (issued < results.size()) {
        text += Words::tr("\n\nNot issued:");
        for (const IssueResult& r : results)
            if (!r.issued)
                text += QStringLiteral("\n\u2022 %1: %2").arg(qs(r.number), qs(r.outcome));
    }
    // Drafts never reached are counted: five drafts cancelled after two give "3 drafts were not
    // issued".
    if (cancelled && results.size() < drafts.size())
        text += Words::tr("\n\nCancelled: %1 not issued.")
                    .arg(count_of(drafts.size() - results.size(),
                                  QT_TRANSLATE_NOOP("Words", "draft was"),
                                  QT_TRANSLATE_NOOP("Words", "drafts were")));
    if (!skipped.empty()) {
        text += Words::tr("\n\nSkipped, issued already:");
        for (const InvoiceSummary& s : skipped)
            text += QStringLiteral("\n\u2022 ") + qs(s.invoice_number);
    }
    // An information box appears only when no recorded result failed and the work was not
    // cancelled; otherwise the same text comes in an error box.
    if (issued == results.size() && !cancelled)
        dialogs.information(this, title, text);
    else
        dialogs.error(this, title, text);
}

}  // namespace tallyforge::app
