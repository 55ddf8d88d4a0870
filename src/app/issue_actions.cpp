// The workspace's issue step and its look once issued: the confirmation, the issue through the
// store, and the read-only page of an issued invoice.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialogs.h"
#include "app/final_form.h"
#include "app/invoice_page.h"
#include "app/item_row.h"
#include "app/palette.h"
#include "app/tallyforge.h"
#include "app/window_words.h"
#include "core/document_state.h"
#include "core/kept_files.h"
#include "exporters/kept_documents.h"

namespace tallyforge::app {
namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// Issues the open invoice in order: a page that is already final only repeats its issued sentence;
// otherwise the user confirms, the invoice is saved, and the store issues it and returns the final
// number, after which the window reloads it read-only.
void InvoicePage::issue_invoice() {
    Dialogs& dialogs = window_.dialogs();
    // final_ is set by _show_final, so an issued page never runs a second issue and only tells the
    // user what was issued and when.
    if (final_) {
        dialogs.information(this, Words::tr("Issue invoice"), final_sentence_);
        return;
    }
    if (!dialogs.question(
            this, Words::tr("Issue invoice"),
            Words::tr("Issue this invoice? It is saved and receives its final number from "
                           "the numbering pattern. After that it can no longer be changed or "
                           "deleted: a correction needs a credit note. Payments can still be "
                           "recorded.")))
        return;
    // Saving first makes the store issue what is on the page; a failed save stops here, before
    // anything is issued.
    if (!save_invoice(true)) return;
    // Relies on a successful save having left an id in current_invoice_id_.
    const std::int64_t id = *current_invoice_id_;
    QString number;
    try {
        // The kept-file maker is built for this id and passed by address, so it must outlive the
        // issue_invoice call, which it does inside this try block.
        const database::KeptFileMaker kept = exporters::kept_file_maker(id);
        number = qs(database::issue_invoice(id, &kept));
    } catch (const std::exception& e) {
        // Nothing of the issue is kept: the invoice stays the draft just saved.
        dialogs.error(this, Words::tr("Issue failed"), qs(e.what()));
        return;
    }
    // The issued invoice opens afresh, read-only; this page goes with the switch.
    Tallyforge& window = window_;
    window.load_invoice(id);
    window.set_quick_status(Words::tr("Issued \u2022 ") + number);
    dialogs.information(&window, Words::tr("Invoice issued"),
                        Words::tr("Invoice %1 is issued.").arg(number));
}

// Turns the page into the read-only view of an issued invoice. It stores the sentence that
// issue_invoice repeats, puts an issued (or cancelled) notice at the top and hands the editing
// buttons to make_form_final.
void InvoicePage::_show_final(const database::DocumentRecord& document) {
    final_ = true;
    const QString number = invoice_number_->text();
    final_sentence_ = qs(database::issued_sentence(number.toStdString(), document.issued_at));
    // The first ten characters of issued_at (all of it, when it is shorter) serve as the day in
    // the notice.
    const QString day = qs(document.issued_at.substr(0, 10));
    const QString line =
        document.state == database::CANCELLED
            ? Words::tr(
                  "Issued on %1 as %2 and cancelled by a credit note. It can no "
                  "longer be changed.")
                  .arg(day, number)
            : Words::tr(
                  "Issued on %1 as %2. An issued invoice can no longer be changed: "
                  "correct it with a credit note.")
                  .arg(day, number);
    auto* notice = new QLabel(line, this);
    notice->setObjectName(QStringLiteral("issued_notice"));
    notice->setWordWrap(true);
    label_colour(notice);
    // Index 0 puts the notice above everything already in the top area.
    top_area_->insertWidget(0, notice);

    // The buttons are found by object name; each item row's remove button is added after them.
    std::vector<QWidget*> unavailable;
    for (const char* name :
         {"top_save", "bottom_save", "top_issue", "top_clear", "bottom_clear", "add_product",
          "add_hourly", "add_flat_service", "choose_invoice_logo", "remove_invoice_logo"})
        unavailable.push_back(findChild<QPushButton*>(QLatin1String(name)));
    for (const auto& row : item_rows_) unavailable.push_back(row->remove_button());
    make_form_final(this, unavailable);
    set_save_state(Words::tr("Issued ") + number);
}

}  // namespace tallyforge::app
