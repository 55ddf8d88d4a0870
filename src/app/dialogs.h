// Message boxes and file dialogs, reached through one interface so that window tests can
// answer them from a script and read back exactly what the user would have seen.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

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
};

// "Image files (*.png *.jpg)" as QFileDialog writes a filter; "*.*" becomes "*", every file.
QString filter_text(const FileFilter& filter);

}  // namespace tallyforge::app
