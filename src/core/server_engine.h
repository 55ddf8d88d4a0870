// The shared-books engine as the store reaches it: the functions of server_store.h (and the
// location helpers of server_connection.h) live in a module of their own,
// tallyforge-server-engine.so, with libpq and the libraries behind it, loaded the first time
// a location is a server. Working on a file never maps any of them.
#pragma once

#include "server_connection.h"
#include "server_store.h"

namespace tallyforge::database {

// Every function the module hands out: F(member, function). The store calls
// server_engine().member(...) where it would call function(...). To hand out one more, add its
// line here; the table and the module's copy of it follow from this list. (A function pointer
// keeps no default arguments, and an overloaded name needs one line per overload under a
// name of its own with a cast.)
#define TALLYFORGE_SERVER_ENGINE_FUNCTIONS(F)                               \
    F(is_server_location, database::is_server_location)                     \
    F(server_location_has_password, database::server_location_has_password) \
    F(server_location_name, database::server_location_name)                 \
    F(initialize, server::initialize)                                       \
    F(load_settings, server::load_settings)                                 \
    F(write_settings, server::write_settings)                               \
    F(invoice_numbers_with_prefix, server::invoice_numbers_with_prefix)     \
    F(save_invoice, server::save_invoice)                                   \
    F(get_invoice, server::get_invoice)                                     \
    F(get_invoices, server::get_invoices)                                   \
    F(delete_invoice, server::delete_invoice)                               \
    F(mark_invoice_paid, server::mark_invoice_paid)                         \
    F(query_invoices, server::query_invoices)                               \
    F(recent_invoices, server::recent_invoices)                             \
    F(dashboard_metrics, server::dashboard_metrics)                         \
    F(list_customers, server::list_customers)                               \
    F(copy_book_to, server::copy_book_to)                                   \
    F(copy_book_from, server::copy_book_from)                               \
    F(load_einvoice_settings, server::load_einvoice_settings)               \
    F(save_einvoice_settings, server::save_einvoice_settings)               \
    F(load_invoice_einvoice, server::load_invoice_einvoice)                 \
    F(save_invoice_einvoice, server::save_invoice_einvoice)                 \
    F(load_customer_einvoice, server::load_customer_einvoice)               \
    F(load_document_settings, server::load_document_settings)               \
    F(save_document_settings, server::save_document_settings)               \
    F(load_contrast, server::load_contrast)                                 \
    F(save_contrast, server::save_contrast)                                 \
    F(listen_for_changes, server::listen_for_changes)                       \
    F(run_book_work, server::run_book_work)                                 \
    F(begin_store_transaction, server::begin_store_transaction)             \
    F(end_store_transaction, server::end_store_transaction)

struct ServerEngine {
#define TALLYFORGE_SERVER_ENGINE_MEMBER(member, function) decltype(&function) member;
    TALLYFORGE_SERVER_ENGINE_FUNCTIONS(TALLYFORGE_SERVER_ENGINE_MEMBER)
#undef TALLYFORGE_SERVER_ENGINE_MEMBER
};

// The engine, its module loaded on the first call. Throws UserError when it cannot be loaded.
const ServerEngine& server_engine();

// The name of the function through which the module hands out its table.
inline constexpr const char* SERVER_ENGINE_ENTRY = "tallyforge_server_engine";

}  // namespace tallyforge::database
