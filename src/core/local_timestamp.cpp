// The time stamps the store writes, in local time. A unit of its own: the shared-books
// engine's module stamps its rows with it and takes nothing else of the store's.
#include <ctime>

#include "database.h"

namespace tallyforge::database {

std::string local_timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    return buf;
}

}  // namespace tallyforge::database
