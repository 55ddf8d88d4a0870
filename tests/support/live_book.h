// The book a test works on. By default the store's own file in the test's private home; when
// TALLYFORGE_TEST_DATABASE names a PostgreSQL server (ctest sets it for the store suite's run
// under a throwaway server), the same tests run against that server's book instead.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tallyforge::testing {

// The server location the suite runs against, or nothing for the local file.
std::optional<std::string> test_server_location();

// Points the store at the test's book; a server book is emptied of every table first.
void use_test_book();

// Runs SQL on the live book with a connection of its own, outside the store.
void live_exec(const std::string& sql);
// The whole number in the first column of the first row of a query on the live book.
std::int64_t live_number(const std::string& sql);

}  // namespace tallyforge::testing
