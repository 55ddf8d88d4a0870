// Dialogs for window tests: questions and file dialogs are answered from a queue, and every
// box and dialog shown is recorded with its kind, title and text.
#pragma once

#include <QString>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "app/dialogs.h"

namespace tallyforge::testing {

struct ShownBox {
    enum class Kind { information, error, question, password, save_question };
    Kind kind;
    QString title;
    QString text;
};

struct ShownFileDialog {
    enum class Kind { open, save };
    Kind kind;
    app::FileRequest request;
};

class ScriptedDialogs : public app::Dialogs {
public:
    // The answer to the next question (a question without one is answered no).
    void answer_question(bool yes) { questions_.push_back(yes); }
    // The answer to the next save question (one without an answer is cancelled).
    void answer_save(app::SaveChoice choice) { save_answers_.push_back(choice); }
    // The button pressed in the next box about a created file (OK without an answer).
    void answer_created(app::CreatedChoice choice) { created_answers_.push_back(choice); }
    // What the next password box gives; nothing cancels it (as does no answer).
    void answer_password(const std::optional<QString>& password) {
        passwords_.push_back({password.has_value(), password.value_or(QString())});
    }
    // The path the next file dialog gives; an empty path cancels (as does no answer).
    void answer_file(const QString& path) { files_.push_back(path); }

    const std::vector<ShownBox>& boxes() const { return boxes_; }
    const std::vector<ShownFileDialog>& file_dialogs() const { return file_dialogs_; }
    // Questions and file dialogs shown without a scripted answer.
    int unanswered() const { return unanswered_; }
    // Answers still waiting to be used.
    std::size_t pending_answers() const {
        return questions_.size() + files_.size() + passwords_.size() + save_answers_.size() +
               created_answers_.size() + credits_.size();
    }
    void forget() {
        boxes_.clear();
        file_dialogs_.clear();
    }

    void information(QWidget* parent, const QString& title, const QString& text) override;
    void error(QWidget* parent, const QString& title, const QString& text) override;
    bool question(QWidget* parent, const QString& title, const QString& text) override;
    app::SaveChoice save_question(QWidget* parent, const QString& title,
                                  const QString& text) override;
    // Recorded as an information box: it is one, with two more buttons.
    app::CreatedChoice file_created(QWidget* parent, const QString& title,
                                    const QString& text) override;
    std::optional<QString> password(QWidget* parent, const QString& title,
                                    const QString& text) override;
    QString open_file(QWidget* parent, const app::FileRequest& request) override;
    QString save_file(QWidget* parent, const app::FileRequest& request) override;
    // Recorded as a question titled "Credit note" whose text is the invoice's number; answered
    // by answer_credit (no answer cancels, as does nothing).
    std::optional<database::CreditRequest> credit_note(QWidget* parent,
                                                       const app::CreditOffer& offer) override;
    void answer_credit(const std::optional<database::CreditRequest>& request) {
        credits_.push_back(request);
    }
    // The last offer the credit dialog was given.
    const app::CreditOffer& last_credit_offer() const { return last_offer_; }

private:
    QString next_file();

    std::deque<bool> questions_;
    std::deque<app::SaveChoice> save_answers_;
    std::deque<app::CreatedChoice> created_answers_;
    std::deque<QString> files_;
    std::deque<std::pair<bool, QString>> passwords_;  // typed?, what
    std::deque<std::optional<database::CreditRequest>> credits_;
    app::CreditOffer last_offer_;
    std::vector<ShownBox> boxes_;
    std::vector<ShownFileDialog> file_dialogs_;
    int unanswered_ = 0;
};

// "error: Title: text", for readable failure messages.
QString describe(const ShownBox& box);

}  // namespace tallyforge::testing
