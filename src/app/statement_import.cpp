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
#include "core/errors.h"
#include "core/invoice_rules.h"
#include "core/payment_matching.h"
#include "exporters/bank_statement.h"

namespace tallyforge::app {
namespace {

namespace match = payment_matching;

QString qs(const std::string& s) { return QString::fromStdString(s); }

const QString TITLE = QStringLiteral("Import bank statement");

}  // namespace

void import_bank_statement(QWidget* parent, Dialogs& dialogs, std::function<void()> recorded) {
    const QString path =
        dialogs.open_file(parent, {TITLE,
                                   {},
                                   {},
                                   {},
                                   {{QStringLiteral("Bank statements (camt)"), {"*.xml"}},
                                    {QStringLiteral("All files"), {"*.*"}}}});
    if (path.isEmpty()) return;
    std::vector<match::Proposal> proposals;
    try {
        const auto statement = exporters::read_bank_statement(path.toStdString(), {});
        proposals = match::match_statement(statement.credits, statement.currency, false);
    } catch (const std::exception& e) {
        dialogs.error(parent, TITLE, qs(e.what()));
        return;
    }
    if (proposals.empty()) {
        dialogs.information(parent, TITLE, QStringLiteral("The statement holds no credits."));
        return;
    }

    auto* dialog = new QDialog(parent->window());
    dialog->setObjectName(QStringLiteral("statement_dialog"));
    dialog->setWindowTitle(TITLE);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* column = new QVBoxLayout(dialog);
    column->addWidget(new QLabel(
        QStringLiteral("Tick the credits to record as payments. Certain matches are ticked."),
        dialog));
    auto* table = new QTableWidget(static_cast<int>(proposals.size()), 6, dialog);
    table->setObjectName(QStringLiteral("statement_proposals"));
    table->setAccessibleName(QStringLiteral("Proposals"));
    table->setHorizontalHeaderLabels({QStringLiteral("Date"), QStringLiteral("Amount"),
                                      QStringLiteral("Payer"), QStringLiteral("Text"),
                                      QStringLiteral("Invoice"), QStringLiteral("Match")});
    table->verticalHeader()->setVisible(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int r = 0; r < table->rowCount(); ++r) {
        const match::Proposal& p = proposals[static_cast<std::size_t>(r)];
        auto* date = new QTableWidgetItem(qs(p.credit.date));
        const bool can = p.invoice_id && !p.recorded_before;
        date->setFlags(can ? Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable
                           : Qt::ItemIsSelectable);
        date->setCheckState(can && p.confidence == match::Confidence::exact ? Qt::Checked
                                                                            : Qt::Unchecked);
        table->setItem(r, 0, date);
        auto* amount = new QTableWidgetItem(qs(invoice_rules::two_decimal_text(p.credit.amount)));
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table->setItem(r, 1, amount);
        table->setItem(r, 2, new QTableWidgetItem(qs(p.credit.counterparty)));
        table->setItem(r, 3, new QTableWidgetItem(qs(p.credit.remittance)));
        table->setItem(r, 4, new QTableWidgetItem(qs(p.invoice_number)));
        table->setItem(
            r, 5,
            new QTableWidgetItem(p.recorded_before
                                     ? QStringLiteral("recorded before")
                                     : QString::fromLatin1(match::confidence_name(p.confidence))));
    }
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    column->addWidget(table);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Cancel, dialog);
    QPushButton* apply =
        box->addButton(QStringLiteral("Record ticked"), QDialogButtonBox::AcceptRole);
    apply->setObjectName(QStringLiteral("statement_apply"));
    column->addWidget(box);
    dialog->resize(900, 480);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    QObject::connect(
        box, &QDialogButtonBox::accepted, dialog, [=, &dialogs, proposals = std::move(proposals)] {
            std::vector<match::Proposal> chosen;
            for (int r = 0; r < table->rowCount(); ++r)
                if (table->item(r, 0)->checkState() == Qt::Checked)
                    chosen.push_back(proposals[static_cast<std::size_t>(r)]);
            std::size_t count = 0;
            try {
                for (const auto& p : match::apply_proposals(chosen))
                    count += p.payment_id.has_value();
            } catch (const std::exception& e) {
                dialogs.error(dialog, TITLE, qs(e.what()));
                return;
            }
            dialog->accept();
            dialogs.information(
                parent, TITLE,
                QString::number(count) + (count == 1 ? QStringLiteral(" payment recorded.")
                                                     : QStringLiteral(" payments recorded.")));
            recorded();
        });
    dialog->open();
}

}  // namespace tallyforge::app
