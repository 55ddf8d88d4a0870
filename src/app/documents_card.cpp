// The "Documents" card: the paper size drop-down over the book's documents' settings.
#include "app/documents_card.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <exception>

#include "app/dialogs.h"
#include "app/page_layout.h"
#include "app/palette.h"
#include "app/tallyforge.h"
#include "app/window_behaviour.h"
#include "app/window_words.h"
#include "core/einvoice_store.h"
#include "core/payments.h"

namespace tallyforge::app {
namespace {

// The drop-down's entries: what it shows and the stored value.
constexpr std::pair<const char*, std::string_view> PAPER_SIZES[] = {
    {QT_TRANSLATE_NOOP("Words", "Letter"), PAPER_SIZE_LETTER},
    {"A4", PAPER_SIZE_A4},
};

}  // namespace

// The grid has three columns, and the third stretches. The heading, hint, check box and Save span
// all three; the paper size caption and drop-down sit in columns 0 and 1. Once the controls are
// built, the stored settings are loaded into them.
DocumentsCard::DocumentsCard(Tallyforge& window, QWidget* parent)
    : QFrame(parent), window_(window) {
    setObjectName(QStringLiteral("documents_card"));
    card(this);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->setColumnStretch(2, 1);

    add_padded(grid, card_heading(Words::tr("Documents"), this), 0, 0, {16, 16, 16, 6},
               Qt::AlignLeft, 3);
    auto* hint = card_hint(Words::tr("How PDF invoices, plain and Factur-X, are laid out."), this);
    add_padded(grid, hint, 1, 0, {16, 0, 16, 6}, {}, 3);

    auto* caption = new QLabel(Words::tr("Paper size"), this);
    label_colour(caption);
    add_padded(grid, caption, 2, 0, {16, 6, 8, 6}, Qt::AlignLeft | Qt::AlignVCenter);
    paper_size_ = new QComboBox(this);
    paper_size_->setObjectName(QStringLiteral("settings_paper_size"));
    paper_size_->setMinimumHeight(36);
    paper_size_->setMinimumWidth(160);
    // Each item shows the translated name and carries the stored value as data, which
    // save_document_settings reads back.
    for (const auto& [shown, value] : PAPER_SIZES)
        paper_size_->addItem(
            Words::tr(shown),
            QString::fromLatin1(value.data(), static_cast<qsizetype>(value.size())));
    name_by_label(caption, paper_size_);
    add_padded(grid, paper_size_, 2, 1, {0, 6, 16, 6});

    save_ = card_button(Words::tr("Save document settings"), "save_document_settings", this);
    primary_button(save_);
    connect(save_, &QPushButton::clicked, this, &DocumentsCard::save_document_settings);
    payment_code_ = new QCheckBox(Words::tr("Payment code on invoices"), this);
    payment_code_->setObjectName(QStringLiteral("settings_payment_code"));
    payment_code_->setToolTip(Words::tr(
        "A QR code that banking apps read, beside the totals of every invoice in euros with a "
        "balance, when an IBAN is set in the e-invoicing settings."));
    add_padded(grid, payment_code_, 3, 0, {16, 6, 16, 6}, Qt::AlignLeft, 3);
    add_padded(grid, save_, 4, 0, {16, 8, 16, 16}, Qt::AlignRight, 3);

    try {
        const DocumentSettings stored = database::load_document_settings();
        // Index 1 is A4 and index 0 is Letter, matching the order of PAPER_SIZES, so any stored
        // size other than A4 shows as Letter.
        paper_size_->setCurrentIndex(paper_size_of(stored) == PaperSize::a4 ? 1 : 0);
        payment_code_->setChecked(payments::payment_code_enabled());
    } catch (const std::exception&) {
        // What could not be read is not overwritten; the page's other cards report the
        // store's failure.
        save_->setEnabled(false);
    }
}

// Only the paper size is set on a fresh DocumentSettings; its other fields keep their defaults.
// The two stores are written one after the other, and either failing shows its message in an error
// box and skips the confirmation.
void DocumentsCard::save_document_settings() {
    DocumentSettings settings;
    settings.paper_size = paper_size_->currentData().toString().toStdString();
    try {
        database::save_document_settings(settings);
        // This runs only after the document settings were written without throwing.
        payments::save_payment_code_enabled(payment_code_->isChecked());
    } catch (const std::exception& e) {
        window_.dialogs().error(this, Words::tr("Cannot save settings"),
                                QString::fromStdString(e.what()));
        return;
    }
    window_.dialogs().information(this, Words::tr("Settings saved"),
                                  Words::tr("The document settings were saved."));
}

}  // namespace tallyforge::app
