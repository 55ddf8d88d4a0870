// One way to run statements on either engine, for the capabilities written once for both
// (numbering, the issue step, the trail): statements use $1, $2 ... numbered in the order they
// first appear, which both engines read alike, and every value comes back as text.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tallyforge::database {

class Connection;

enum class BookEngine { local, server };

using SqlValue = std::variant<std::monostate, std::string, std::int64_t, double>;
using SqlRow = std::vector<std::optional<std::string>>;  // nothing for NULL

// Reals come back in their shortest exact spelling on both engines, so a text made from them
// (the trail's figures) reads the same whichever engine held the book.
class BookSql {
public:
    virtual ~BookSql() = default;
    virtual BookEngine engine() const = 0;
    virtual std::vector<SqlRow> query(std::string_view sql,
                                      const std::vector<SqlValue>& params = {}) = 0;
    virtual bool has_table(std::string_view name) = 0;
    // Rows changed by the last INSERT, UPDATE or DELETE.
    virtual std::int64_t changes() const = 0;
    // Keeps the history's search row of an invoice whose row was written in step with it.
    virtual void write_search_row(std::int64_t invoice_id) = 0;
};

using BookWork = std::function<void(BookSql&)>;

// The local file's statements through `conn`, inside the caller's transaction.
std::unique_ptr<BookSql> book_sql_over(Connection& conn);

// Runs `work` in one transaction on the books in use, committed when it returns normally and
// rolled back when it throws. `writing` takes the write lock at the start (the local file) or
// a read-write transaction (the server); otherwise one consistent snapshot that only reads.
void run_book_work(bool writing, const BookWork& work);

// A real in its shortest spelling that reads back as the same number ("0.1", "12", "1e+20").
std::string exact_real(double value);

}  // namespace tallyforge::database
