#pragma once

#include <memory>
#include <string>

#include "sql_connection.h"

namespace jex::server {

// Opens the PostgreSQL database that uri names ("postgresql://user:password@host:port/database",
// or any connection string libpq reads). A database without the order tables gets them, the
// vocabularies and the demo orders, which takes a role that may create tables (the database's
// owner); several servers starting at once on it set it up once. When grantTo names a role, that
// role is granted what the servers need and nothing more: SELECT, INSERT and UPDATE on the order
// tables, SELECT on the vocabularies; the servers then run as it. Throws SqlError, the password
// masked, when the database can't be reached or set up (nothing of a failed set-up stays), or
// when grantTo is no plain role name.
std::unique_ptr<OrderStore> openPostgresStore(const std::string& uri,
                                              const std::string& grantTo = {});

}  // namespace jex::server
