/*
 * Remembers, for each book location, the sentence the start-up check wrote about a book from a
 * newer program, and blocks changes while the book in use has one. remember_newer_book sets or
 * clears an entry under a mutex. newer_book_notice looks up the location in use at the time of the
 * call, and refuse_if_newer_book throws that sentence as a UserError.
 */
#include "book_version.h"

#include <map>
#include <mutex>

#include "database.h"
#include "errors.h"

namespace tallyforge::database {
namespace {

struct NewerBooks {
    std::mutex mutex;
    std::map<std::string, std::string> sentences;  // by location
};

// A function-local static is built on first use and, since C++11, only once even across threads.
NewerBooks& newer_books() {
    static NewerBooks books;
    return books;
}

}  // namespace

std::string newer_book_sentence(const std::string& book, std::int64_t version,
                                const std::string& written_by) {
    // With no writer recorded, the sentence names "a newer version of Tallyforge"; with "5.0" it
    // names "Tallyforge 5.0".
    const std::string writer =
        written_by.empty() ? "a newer version of Tallyforge" : "Tallyforge " + written_by;
    return "The book " + book + " was written by " + writer + " (book version " +
           std::to_string(version) + "; this is Tallyforge " + TALLYFORGE_VERSION +
           ", which writes book version " + std::to_string(BOOK_VERSION) +
           "). It is open for reading only: update Tallyforge to change it.";
}

void remember_newer_book(const std::string& location, std::optional<std::string> sentence) {
    NewerBooks& books = newer_books();
    const std::lock_guard lock(books.mutex);
    if (sentence)
        books.sentences[location] = std::move(*sentence);
    else
        books.sentences.erase(location);
}

std::optional<std::string> newer_book_notice() {
    NewerBooks& books = newer_books();
    const std::lock_guard lock(books.mutex);
    // The lookup key is the location in use now, so an entry kept for another location never
    // blocks this one.
    const auto found = books.sentences.find(database_location());
    if (found == books.sentences.end()) return std::nullopt;
    return found->second;
}

void refuse_if_newer_book() {
    if (auto sentence = newer_book_notice()) throw UserError(std::move(*sentence));
}

}  // namespace tallyforge::database
