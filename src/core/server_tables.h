// The shared book's tables as this program knows them, column for column: what a backup copies
// and a restore fills, and what the start-up compares with the tables a database already holds
// before it writes anything.
#pragma once

#include <string>
#include <vector>

#include "server_connection.h"

namespace tallyforge::database::server {

enum class Kind { Integer, Real, Text };

struct Column {
    const char* name;
    Kind kind;
};

struct Table {
    const char* name;
    std::vector<Column> columns;
    bool identity;  // its id comes from a sequence that must follow the copied ids
    const char* key = nullptr;  // the columns of its key when not the first column alone
};

// What makes a row of the table one of its kind: its `key` when it names one, else its first
// column, or for the rows kept per invoice line ("invoice_id, position") both.
std::string key_columns(const Table& table);

// The book's tables in an order that satisfies the foreign keys, with every column.
const std::vector<Table>& book_tables();

// Throws UserError "The database NAME already has a table "T" that is not this program's: its
// column "C" is missing. Use a database of its own." for the first table of ours (the book's,
// and the version table) that the database holds without one of our columns. Only reads.
void refuse_foreign_tables(ServerConnection& conn);

}  // namespace tallyforge::database::server
