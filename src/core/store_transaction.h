// One transaction around several store calls: an invoice with the data kept beside it is
// saved whole or not at all.
#pragma once

#include <memory>

namespace tallyforge::database {

// While it lives, every store call that this thread makes works inside one transaction on the
// books in use (either engine), through one connection: the calls see each other's writes, and
// other programs see none of them before commit(). Destroyed without commit() (an error left
// the scope), it rolls every call back. Begun inside another, it is a part of that one, undone
// alone when it fails. Each store call's own transaction becomes a savepoint in it, so a call
// that fails undoes its own writes only and the caller decides.
class StoreTransaction {
public:
    StoreTransaction();
    ~StoreTransaction();
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;
    void commit();

private:
    struct Local;
    std::unique_ptr<Local> local_;  // the local file's connection and transaction
    bool on_server_ = false;
    bool done_ = false;
};

}  // namespace tallyforge::database
