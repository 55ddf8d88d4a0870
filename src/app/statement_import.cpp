/*
 * Asks for a camt statement file, reads it, and matches its credits to invoices. Each proposal
 * becomes one row of a six-column table in a dialog. On accept, the ticked rows go to
 * apply_proposals and the number of payments it created is reported. The accept handler takes
 * ownership of the proposals by move, and the table has one row per proposal in the same order, so
 * row r always stands for proposals[r].
 */
#include "app/statement_import.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>

#include "app/dialogs.h"
#include "app/window_language.h"
#include "app/window_words.h"
#include "core/errors.h"
#include "core/invoice_rules.h"
#include "core/payment_matching.h"
#include "exporters/bank_statement.h"

namespace tallyforge::app {
namespace {

namespace match = payment_matching;

QString qs(const std::string& s) { return QString::fromStdString(s); }

// How a match's confidence reads in the table.
QString confidence_text(match::Confidence confidence) {
    // Confidence::none falls out of the switch, as does any value not listed, and reads as "none".
    switch (confidence) {
        case match::Confidence::exact:
            return Words::tr("exact");
        case match::Confidence::probable:
            return Words::tr("probable");
        case match::Confidence::none:
            break;
    }
    return Words::tr("none");
}

}  // namespace

void import_bank_statement(QWidget* parent, Dialogs& dialogs, std::function<void()> recorded) {
    const QString title = Words::tr("Import bank statement");
    const QString path = dialogs.open_file(
        parent,
        {title,
         {},
         {},
         {},
         {{Words::tr("Bank statements (camt)"), {"*.xml"}}, {Words::tr("All files"), {"*.*"}}}});
    // An empty path means the file box was cancelled, so nothing is shown.
    if (path.isEmpty()) return;
    std::vector<match::Proposal> proposals;
    try {
        const auto statement = exporters::read_bank_statement(path.toStdString(), {});
        // A file that cannot be read or matched is reported here, before any dialog is built.
        proposals = match::match_statement(statement.credits, statement.currency, false);
    } catch (const std::exception& e) {
        dialogs.error(parent, title, qs(e.what()));
        return;
    }
    if (proposals.empty()) {
        dialogs.information(parent, title, Words::tr("The statement holds no credits."));
        return;
    }

    // The dialog belongs to the top-level window and deletes itself once closed, so `parent` must
    // not be null.
    auto* dialog = new QDialog(parent->window());
    dialog->setObjectName(QStringLiteral("statement_dialog"));
    dialog->setWindowTitle(title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* column = new QVBoxLayout(dialog);
    column->addWidget(new QLabel(
        Words::tr("Tick the credits to record as payments. Certain matches are ticked."), dialog));
    auto* table = new QTableWidget(static_cast<int>(proposals.size()), 6, dialog);
    table->setObjectName(QStringLiteral("statement_proposals"));
    table->setAccessibleName(Words::tr("Proposals"));
    table->setHorizontalHeaderLabels({Words::tr("Date"), Words::tr("Amount"), Words::tr("Payer"),
                                      Words::tr("Text"), Words::tr("Invoice"), Words::tr("Match")});
    table->verticalHeader()->setVisible(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int r = 0; r < table->rowCount(); ++r) {
        const match::Proposal& p = proposals[static_cast<std::size_t>(r)];
        auto* date = new QTableWidgetItem(window_date(qs(p.credit.date)));
        // Only a credit matched to an invoice and not recorded before gets a tick box. For
        // example, an exact match to an unrecorded invoice starts ticked, a probable one starts
        // unticked but can be ticked, and an unmatched one cannot be ticked.
        const bool can = p.invoice_id && !p.recorded_before;
        date->setFlags(can ? Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable
                           : Qt::ItemIsSelectable);
        date->setCheckState(can && p.confidence == match::Confidence::exact ? Qt::Checked
                                                                            : Qt::Unchecked);
        table->setItem(r, 0, date);
        // Uses the window's locale with two decimals, so 1234.5 shows as "1,234.50" in an English
        // locale.
        auto* amount = new QTableWidgetItem(window_locale().toString(p.credit.amount, 'f', 2));
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table->setItem(r, 1, amount);
        table->setItem(r, 2, new QTableWidgetItem(qs(p.credit.counterparty)));
        table->setItem(r, 3, new QTableWidgetItem(qs(p.credit.remittance)));
        table->setItem(r, 4, new QTableWidgetItem(qs(p.invoice_number)));
        // A credit recorded before shows that, whatever its confidence.
        table->setItem(r, 5,
                       new QTableWidgetItem(p.recorded_before ? Words::tr("recorded before")
                                                              : confidence_text(p.confidence)));
    }
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    column->addWidget(table);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Cancel, dialog);
    QPushButton* apply = box->addButton(Words::tr("Record ticked"), QDialogButtonBox::AcceptRole);
    apply->setObjectName(QStringLiteral("statement_apply"));
    column->addWidget(box);
    dialog->resize(900, 480);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // `dialogs` is captured by reference, so it must outlive the dialog; everything else,
    // including the moved proposals, lives in the handler.
    QObject::connect(box, &QDialogButtonBox::accepted, dialog,
                     [=, &dialogs, proposals = std::move(proposals)] {
                         std::vector<match::Proposal> chosen;
                         // The tick is held only by the date item in column 0.
                         for (int r = 0; r < table->rowCount(); ++r)
                             if (table->item(r, 0)->checkState() == Qt::Checked)
                                 chosen.push_back(proposals[static_cast<std::size_t>(r)]);
                         std::size_t count = 0;
                         try {
                             // Only results that carry a payment id are counted. For example,
                             // three ticked rows with two ids give "2 payments recorded."
                             for (const auto& p : match::apply_proposals(chosen))
                                 count += p.payment_id.has_value();
                         } catch (const std::exception& e) {
                             // A failure leaves the dialog open with its ticks, and `recorded` is
                             // not run.
                             dialogs.error(dialog, title, qs(e.what()));
                             return;
                         }
                         dialog->accept();
                         dialogs.information(parent, title,
                                             (count == 1 ? Words::tr("%1 payment recorded.")
                                                         : Words::tr("%1 payments recorded."))
                                                 .arg(count));
                         recorded();
                     });
    // open() is window-modal and returns at once, so the import goes on in the button handlers.
    dialog->open();
}

}  // namespace tallyforge::app
