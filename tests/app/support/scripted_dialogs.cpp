/*
 * Implements the application's dialog interface for tests without showing anything. Every box
 * appends a ShownBox record and every file dialog a ShownFileDialog. Each then takes the front of
 * its own answer queue, which the test filled beforehand. An empty queue gives the cancelling or
 * negative answer, and for asking dialogs it also raises the unanswered count, so a test can spot
 * a dialog it did not script. Answers are used one per dialog in call order, so a test must queue
 * them in the order the window will ask.
 */
#include "support/scripted_dialogs.h"

namespace tallyforge::testing {

void ScriptedDialogs::information(QWidget*, const QString& title, const QString& text) {
    boxes_.push_back({ShownBox::Kind::information, title, text});
}

void ScriptedDialogs::error(QWidget*, const QString& title, const QString& text) {
    boxes_.push_back({ShownBox::Kind::error, title, text});
}

bool ScriptedDialogs::question(QWidget*, const QString& title, const QString& text) {
    boxes_.push_back({ShownBox::Kind::question, title, text});
    if (questions_.empty()) {
        ++unanswered_;
        return false;
    }
    const bool yes = questions_.front();
    questions_.pop_front();
    return yes;
}

app::SaveChoice ScriptedDialogs::save_question(QWidget*, const QString& title,
                                               const QString& text) {
    boxes_.push_back({ShownBox::Kind::save_question, title, text});
    if (save_answers_.empty()) {
        ++unanswered_;
        return app::SaveChoice::cancel;
    }
    const app::SaveChoice choice = save_answers_.front();
    save_answers_.pop_front();
    return choice;
}

app::CreatedChoice ScriptedDialogs::file_created(QWidget*, const QString& title,
                                                 const QString& text) {
    // Unlike the other asking dialogs, an empty queue here answers OK without counting as
    // unanswered.
    boxes_.push_back({ShownBox::Kind::information, title, text});
    if (created_answers_.empty()) return app::CreatedChoice::ok;
    const app::CreatedChoice choice = created_answers_.front();
    created_answers_.pop_front();
    return choice;
}

std::optional<QString> ScriptedDialogs::password(QWidget*, const QString& title,
                                                 const QString& text) {
    boxes_.push_back({ShownBox::Kind::password, title, text});
    if (passwords_.empty()) {
        ++unanswered_;
        return std::nullopt;
    }
    // Each entry records whether anything was typed; an entry queued as nothing cancels like an
    // empty queue but is not counted as unanswered.
    const auto [typed, answer] = passwords_.front();
    passwords_.pop_front();
    if (!typed) return std::nullopt;
    return answer;
}

std::optional<database::CreditRequest> ScriptedDialogs::credit_note(QWidget*,
                                                                   const app::CreditOffer& offer) {
    boxes_.push_back({ShownBox::Kind::question, QStringLiteral("Credit note"), offer.invoice_number});
    // Stored before the queue is checked, so last_credit_offer reflects the latest call even when
    // it was unanswered.
    last_offer_ = offer;
    if (credits_.empty()) {
        ++unanswered_;
        return std::nullopt;
    }
    auto answer = credits_.front();
    credits_.pop_front();
    return answer;
}

// Open and save dialogs share this one queue of paths, so their answers interleave in call order.
QString ScriptedDialogs::next_file() {
    if (files_.empty()) {
        ++unanswered_;
        return {};
    }
    QString path = files_.front();
    files_.pop_front();
    return path;
}

QString ScriptedDialogs::open_file(QWidget*, const app::FileRequest& request) {
    file_dialogs_.push_back({ShownFileDialog::Kind::open, request});
    return next_file();
}

QString ScriptedDialogs::save_file(QWidget*, const app::FileRequest& request) {
    file_dialogs_.push_back({ShownFileDialog::Kind::save, request});
    return next_file();
}

QString describe(const ShownBox& box) {
    // The four checks cover the other kinds, so the final branch is the save question.
    const char* kind = box.kind == ShownBox::Kind::information ? "information"
                       : box.kind == ShownBox::Kind::error     ? "error"
                       : box.kind == ShownBox::Kind::question  ? "question"
                       : box.kind == ShownBox::Kind::password  ? "password"
                                                               : "save question";
    return QStringLiteral("%1: %2: %3").arg(QLatin1String(kind), box.title, box.text);
}

}  // namespace tallyforge::testing
