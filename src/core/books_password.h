// A password for the shared books, typed into the window when the server asks for one. It is
// kept in memory for this run only and reaches libpq as data: the connection string that the
// store hands to the server engine carries it as libpq's "password" parameter.
#pragma once

#include <string>

namespace tallyforge::database {

// The password to send to the server of the current location; empty: libpq's own means
// (~/.pgpass, PGPASSWORD). Pointing the store at another location forgets it.
void set_server_password(const std::string& password);
const std::string& server_password();

// `location` (a PostgreSQL URI or a libpq keyword/value string) with `password` added as its
// last "password" parameter, which libpq takes over any earlier one; `location` itself when
// `password` is empty.
std::string location_with_password(const std::string& location, const std::string& password);

}  // namespace tallyforge::database
