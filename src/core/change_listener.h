// Notices that another desk or program changed the book, for lists that follow the book
// while they are on show. Shared books hear them from the server; the local file has none
// here (the window watches the file itself), so it gets no listener.
#pragma once

#include <memory>

namespace tallyforge::database {

// Watches a book for changes made by anyone, this program's own store calls included.
// Nothing here waits on the network: the owner watches socket() for reading and calls
// take_changes() when it is readable, and also now and then while socket() is -1, which
// is how a connection that went away is made again.
class ChangeListener {
public:
    virtual ~ChangeListener() = default;
    ChangeListener() = default;
    ChangeListener(const ChangeListener&) = delete;
    ChangeListener& operator=(const ChangeListener&) = delete;

    // The descriptor to watch for reading while the listener listens, otherwise -1.
    virtual int socket() const = 0;
    // Reads what has arrived and moves a connection that is being made a step on. True when
    // the book may have changed since the last call: a notice came, or listening (re)started,
    // after which changes made while nobody listened are unknown. A lost connection is
    // dropped quietly here and made again on later calls.
    virtual bool take_changes() = 0;
};

// A listener for the book in use: nothing when the books are the local file.
std::unique_ptr<ChangeListener> listen_for_changes();

}  // namespace tallyforge::database
