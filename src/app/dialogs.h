// Message boxes and file dialogs, reached through one interface so that window tests can
// answer them from a script and read back exactly what the user would have seen.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/credit_notes.h"

class QWidget;

namespace tallyforge::app {

// One entry of a file-type list: "PDF files" with {"*.pdf"}.
struct FileFilter {
    QString label;
    QStringList patterns;
};

struct FileRequest {
    QString title;
    QString start_folder;       // empty: the dialog's own choice
    QString proposed_name;      // save dialogs: the file name filled in
    QString default_extension;  // save dialogs: ".pdf", added when a name has none
    std::vector<FileFilter> filters;
};

// The answer to a question about unsaved work.
enum class SaveChoice { save, discard, cancel };
// What the user does with a file just written.
enum class CreatedChoice { ok, open, show_in_folder };

// What the "Credit note" dialog offers of an issued invoice: its lines with the quantity left of
// each, and its VAT groups with the net left of each.
struct CreditOffer {
    QString invoice_number;
    struct Line {
        QString description;
        double left = 0.0;
    };
    std::vector<Line> lines;
    std::vector<std::pair<QString, double>> groups;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    virtual void information(QWidget* parent, const QString& title, const QString& text) = 0;
    virtual void error(QWidget* parent, const QString& title, const QString& text) = 0;
    // A yes/no question; true for yes.
    virtual bool question(QWidget* parent, const QString& title, const QString& text) = 0;
    // "Save", "Discard" or "Cancel" (Escape and closing the box cancel).
    virtual SaveChoice save_question(QWidget* parent, const QString& title,
                                     const QString& text) = 0;
    // An information box about a file just written, with "Open" and "Show in folder" beside
    // "OK" (closing the box is OK).
    virtual CreatedChoice file_created(QWidget* parent, const QString& title,
                                       const QString& text) = 0;
    // A password typed into a box that shows dots; nothing when the box was cancelled.
    virtual std::optional<QString> password(QWidget* parent, const QString& title,
                                            const QString& text) = 0;
    // The chosen path, or an empty text when the dialog was cancelled.
    virtual QString open_file(QWidget* parent, const FileRequest& request) = 0;
    virtual QString save_file(QWidget* parent, const FileRequest& request) = 0;
    // The "Credit note" dialog: the whole invoice, lines and quantities, or an amount per VAT
    // group; nothing when it was cancelled.
    virtual std::optional<database::CreditRequest> credit_note(QWidget* parent,
                                                               const CreditOffer& offer) = 0;
};

// The real thing: QMessageBox and QFileDialog, all modal.
class QtDialogs : public Dialogs {
public:
    void information(QWidget* parent, const QString& title, const QString& text) override;
    void error(QWidget* parent, const QString& title, const QString& text) override;
    bool question(QWidget* parent, const QString& title, const QString& text) override;
    SaveChoice save_question(QWidget* parent, const QString& title, const QString& text) override;
    CreatedChoice file_created(QWidget* parent, const QString& title, const QString& text) override;
    std::optional<QString> password(QWidget* parent, const QString& title,
                                    const QString& text) override;
    QString open_file(QWidget* parent, const FileRequest& request) override;
    QString save_file(QWidget* parent, const FileRequest& request) override;
    std::optional<database::CreditRequest> credit_note(QWidget* parent,
                                                       const CreditOffer& offer) override;
};

// "Image files (*.png *.jpg)" as QFileDialog writes a filter; "*.*" becomes "*", every file.
QString filter_text(const FileFilter& filter);

}  // namespace tallyforge::app
