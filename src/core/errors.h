// Error types shared by the store, the rules and the writers.
#pragma once

#include <stdexcept>
#include <string>

namespace tallyforge {

// A failure whose message is a sentence meant for the user ("Invoice not found.").
class UserError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file the user named does not exist; the message is the path.
class NotFoundError : public UserError {
public:
    using UserError::UserError;
};

// The shared books' server asks for a password that was not given, or refused the one given;
// the message is the sentence that names the server and the user.
class ServerPasswordError : public UserError {
public:
    ServerPasswordError(const std::string& sentence, bool refused)
        : UserError(sentence), refused_(refused) {}
    bool refused() const noexcept { return refused_; }

private:
    bool refused_;
};

// An error reported by the database engine (SQLite, or the shared-books server); the message
// is the engine's own text. The codes are SQLite's (0 for the server).
class DatabaseError : public std::runtime_error {
public:
    DatabaseError(const std::string& message, int code, int extended_code)
        : std::runtime_error(message), code_(code), extended_code_(extended_code) {}
    // The server's refusal of a second invoice with the same number.
    static DatabaseError duplicate_invoice_number(const std::string& message) {
        DatabaseError e(message, 0, 0);
        e.duplicate_number_ = true;
        return e;
    }
    int code() const noexcept { return code_; }
    int extended_code() const noexcept { return extended_code_; }
    // True when the failure is the uniqueness of invoices.invoice_number.
    bool is_duplicate_invoice_number() const;
    // True when a change was refused because the book can only be read (file mode, media).
    bool is_read_only_database() const;

private:
    int code_;
    int extended_code_;
    bool duplicate_number_ = false;
};

}  // namespace tallyforge
