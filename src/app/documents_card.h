// The settings page's "Documents" card: how the PDF invoices are laid out, for now the paper
// their pages are laid out on (Letter or A4), kept in the book's documents' settings, and
// whether they carry the payment code (kept with the payments).
#pragma once

#include <QFrame>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace tallyforge::app {

class Tallyforge;

class DocumentsCard : public QFrame {
    Q_OBJECT
public:
    DocumentsCard(Tallyforge& window, QWidget* parent);

    // Stores the chosen paper size; every PDF made afterwards, plain or Factur-X, uses it.
    void save_document_settings();

private:
    Tallyforge& window_;
    QComboBox* paper_size_ = nullptr;
    QCheckBox* payment_code_ = nullptr;  // the EPC payment code on open euro invoices
    QPushButton* save_ = nullptr;
};

}  // namespace tallyforge::app
