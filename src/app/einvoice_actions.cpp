// The workspace's e-invoice exports: the "E-invoice" button's menu, the pre-flight box and
// the export itself, which follows the rules of the other exports.
#include <QMenu>
#include <QPushButton>

#include "app/accessible_controls.h"
#include "app/dialogs.h"
#include "app/einvoice_section.h"
#include "app/export_actions.h"
#include "app/invoice_page.h"
#include "app/palette.h"
#include "app/tallyforge.h"
#include "app/window_words.h"
#include "core/einvoice_store.h"
#include "exporters/einvoice_exporter.h"
#include "exporters/kept_documents.h"
#include "exporters/output_file.h"

namespace tallyforge::app {
namespace {

using exporters::EinvoiceKind;

// There is one row per e-invoice kind. `name` is the object name of the menu action, after the
// prefix, and `ext` is the extension handed to _export_path.
struct EinvoiceMenuEntry {
    EinvoiceKind kind;
    const char* text;  // the menu entry, and the name in the dialog and box titles
    const char* name;
    const char* ext;
};

constexpr EinvoiceMenuEntry MENU[] = {
    {EinvoiceKind::xrechnung_cii, "XRechnung CII", "einvoice_xrechnung_cii", "xml"},
    {EinvoiceKind::xrechnung_ubl, "XRechnung UBL", "einvoice_xrechnung_ubl", "xml"},
    {EinvoiceKind::peppol_ubl, "Peppol UBL", "einvoice_peppol_ubl", "xml"},
    {EinvoiceKind::factur_x, "Factur-X PDF", "einvoice_factur_x", "pdf"},
};

// Linear search through MENU. A kind with no row gets the first row, XRechnung CII.
const EinvoiceMenuEntry& entry_of(EinvoiceKind kind) {
    for (const EinvoiceMenuEntry& e : MENU)
        if (e.kind == kind) return e;
    return MENU[0];
}

QString qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// Builds the bar's "E-invoice" button with one menu action per row of MENU, in table order. Every
// object name starts with `prefix`.
QPushButton* InvoicePage::_einvoice_button(QWidget* bar, const QString& prefix) {
    auto* b = new QPushButton(Words::tr("E-invoice"), bar);
    b->setObjectName(prefix + "einvoice");
    b->setMinimumWidth(96);
    b->setFixedHeight(30);
    b->setCursor(Qt::PointingHandCursor);
    secondary_button(b);
    auto* menu = new QMenu(b);
    menu->setObjectName(prefix + "einvoice_menu");
    for (const EinvoiceMenuEntry& e : MENU) {
        QAction* action = menu->addAction(QString::fromLatin1(e.text));
        action->setObjectName(prefix + e.name);
        const EinvoiceKind kind = e.kind;
        // The lambda captures the kind by value, so each action exports its own format when
        // triggered.
        connect(action, &QAction::triggered, this, [this, kind] { export_einvoice(kind); });
    }
    menu->setTitle(Words::tr("E-invoice"));
    set_button_menu(b, menu);  // a real menu of actions, popped from the button
    return b;
}

// Collects the invoice through _before_export. For an issued invoice with a kept file, it writes
// that file again. Otherwise it builds the document, stops on any problems, asks for a path and
// writes. Any exception from these steps ends in a single error box titled with the format's name.
void InvoicePage::export_einvoice(EinvoiceKind kind) {
    const EinvoiceMenuEntry& entry = entry_of(kind);
    const QString name = QString::fromLatin1(entry.text);
    try {
        const auto collected = _before_export();
        // An empty result from _before_export ends the export without a message from here.
        if (!collected) return;
        // An issued invoice's e-invoice kept at its issue is written again as it was issued.
        if (final_) {
            // When no file of this kind was kept, the issued invoice is written fresh below, the
            // same way as a draft.
            if (const auto kept =
                    database::load_kept_file(*current_invoice_id_, exporters::kept_kind(kind))) {
                const QString path = _export_path(QLatin1String(entry.ext),
                                                  Words::tr("Save %1 e-invoice").arg(name),
                                                  qs(collected->record.invoice_number));
                // An empty path means the save dialog was cancelled, and nothing is written.
                if (path.isEmpty()) return;
                exporters::write_output_file(path.toStdString(), kept->bytes);
                announce_created_file(window_.dialogs(), this, name + Words::tr(" created"),
                                      path);
                return;
            }
        }
        const EinvoiceSettings seller = database::load_einvoice_settings();
        const EinvoiceDetails details = einvoice_section_->details();
        const exporters::EinvoiceDocument doc =
            exporters::prepare_einvoice(kind, collected->record, collected->items, collected->vat,
                                        seller, details);
        // Each problem becomes a bullet under the heading, so two problems give the heading, a
        // blank line, "• first" and "• second". The save dialog is not shown.
        if (!doc.problems.empty()) {
            QString text = Words::tr("The %1 e-invoice cannot be written yet:\n").arg(name);
            for (const std::string& problem : doc.problems) text += "\n\u2022 " + qs(problem);
            window_.dialogs().error(this, Words::tr("E-invoice incomplete"), text);
            return;
        }
        const QString path = _export_path(QLatin1String(entry.ext),
                                          Words::tr("Save %1 e-invoice").arg(name),
                                          qs(collected->record.invoice_number));
        if (path.isEmpty()) return;
        // The paper size is read from the store at export time. With credit_link_ set, the number
        // and date of the corrected invoice go along with the document; without it, nullopt is
        // passed.
        exporters::export_einvoice(kind, collected->record, collected->items, collected->vat,
                                   seller, details,
                                   path.toStdString(),
                                   paper_size_of(database::load_document_settings()),
                                   credit_link_ ? std::optional(exporters::CorrectedInvoice{
                                                      credit_link_->corrects_number,
                                                      credit_link_->corrects_date})
                                                : std::nullopt);
        announce_created_file(window_.dialogs(), this, name + Words::tr(" created"), path);
    } catch (const std::exception& e) {
        window_.dialogs().error(this, name + Words::tr(" export failed"), qs(e.what()));
    }
}

}  // namespace tallyforge::app
