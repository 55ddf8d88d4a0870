// The workspace's credit notes: "Credit note…" on an issued invoice, the dialog, the new draft
// credit note opened in its place, and the title of a credit note's page.
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialogs.h"
#include "app/invoice_page.h"
#include "app/palette.h"
#include "app/tallyforge.h"
#include "app/window_language.h"
#include "app/window_words.h"
#include "core/credit_notes.h"
#include "core/database.h"

namespace tallyforge::app {
namespace {

// Reads the std::string's bytes as UTF-8 into a QString.
QString qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// Reads what is still open to credit on the loaded invoice, offers it in the dialog, makes the
// credit note and opens it. It returns quietly when no invoice is loaded or the dialog is
// cancelled. Any exception thrown by the store reads or by making the note is shown in an error
// box titled "Credit note".
void InvoicePage::credit_note() {
    Dialogs& dialogs = window_.dialogs();
    const QString title = Words::tr("Credit note");
    if (!current_invoice_id_) return;
    const std::int64_t id = *current_invoice_id_;
    try {
        const database::OpenToCredit open = database::open_to_credit(id);
        const StoredInvoiceWithItems stored = database::get_invoice(id);
        CreditOffer offer;
        offer.invoice_number = qs(stored.invoice.record.invoice_number);
        // Stored items and open quantities are paired by index, and the loop stops at the shorter
        // list. A negative open quantity is clamped to 0, so -1.5 becomes 0 and a line's spin box
        // never gets a negative maximum.
        for (std::size_t i = 0; i < stored.items.size() && i < open.quantities.size(); ++i)
            offer.lines.push_back(
                {qs(stored.items[i].description), std::max(open.quantities[i], 0.0)});
        // Group net amounts get the same clamp at zero before they are offered.
        for (const auto& [group, net] : open.net)
            offer.groups.push_back({qs(group), std::max(net, 0.0)});
        const auto request = dialogs.credit_note(this, offer);
        if (!request) return;
        // Returns the id of the new credit note, which is then loaded in place of this invoice.
        const std::int64_t credit = database::make_credit_note(id, *request);
        // The new draft opens afresh; this page goes with the switch.
        Tallyforge& window = window_;
        window.load_invoice(credit);
        // The status text uses only locals, so nothing of this page is read after load_invoice.
        window.set_quick_status(Words::tr("Credit note") + QStringLiteral(" \u2022 ") +
                                offer.invoice_number);
    } catch (const std::exception& e) {
        dialogs.error(this, title, qs(e.what()));
    }
}

// Keeps the link and puts two labels at the top of top_area_: the "Credit note" heading and the
// line naming the corrected invoice's number and date.
void InvoicePage::_show_credit_note(const database::CreditLink& link) {
    credit_link_ = link;
    auto* heading = new QLabel(Words::tr("Credit note"), this);
    heading->setObjectName(QStringLiteral("credit_note_title"));
    set_font(heading, 20, true);
    title_colour(heading);
    auto* corrects =
        new QLabel(Words::tr("Corrects invoice %1 of %2")
                       .arg(qs(link.corrects_number), window_date(qs(link.corrects_date))),
                   this);
    corrects->setObjectName(QStringLiteral("credit_note_corrects"));
    label_colour(corrects);
    top_area_->insertWidget(0, corrects);
    // Both labels go in at index 0 and the heading goes in last, so the heading ends up above the
    // "Corrects" line.
    top_area_->insertWidget(0, heading);
}

// Puts a "Credit note…" button right after the issue button and hides the issue button. It does
// nothing when no child is named top_issue.
void InvoicePage::_offer_credit_note() {
    auto* issue = findChild<QPushButton*>(QStringLiteral("top_issue"));
    if (!issue) return;
    // bar is null when the issue button's parent has no QHBoxLayout. The new button is then in no
    // layout, but the issue button is still hidden.
    auto* bar = qobject_cast<QHBoxLayout*>(issue->parentWidget()->layout());
    auto* credit = new QPushButton(Words::tr("Credit note\u2026"), issue->parentWidget());
    credit->setObjectName(QStringLiteral("top_credit_note"));
    // Takes the issue button's minimum width, so the bar keeps its spacing after the swap.
    credit->setMinimumWidth(issue->minimumWidth());
    secondary_button(credit);
    credit->setToolTip(Words::tr("Correct this invoice with a credit note"));
    connect(credit, &QPushButton::clicked, this, &InvoicePage::credit_note);
    // In the issue button's place: an issued invoice is not issued again.
    if (bar) bar->insertWidget(bar->indexOf(issue) + 1, credit);
    issue->hide();
}

}  // namespace tallyforge::app
