// How a location of the books is spelt for libpq. A user may type "POSTGRESQL://ann@host/books"
// and mean a server, but libpq recognises a URI's scheme only in lower case and reads anything
// else as keyword/value pairs: every decision about a location (is it a server, does it hold a
// password, which server, how to connect) is taken on the one spelling made here.
#pragma once

#include <string>
#include <string_view>

namespace tallyforge::database {

// True when `location` opens with "postgresql://" or "postgres://" in any letter case.
bool has_server_scheme(std::string_view location);

// `location` without the blanks around it and with a URI's scheme in lower case; any other
// text is only trimmed.
std::string libpq_spelling(std::string_view location);

}  // namespace tallyforge::database
