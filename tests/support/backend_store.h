#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "postgres_connection.h"
#include "postgres_store.h"
#include "sql_connection.h"
#include "support/temp_path.h"

namespace jex::test {

// The connection strings of the throw-away cluster that scripts/postgres.sh starts (and
// scripts/test.sh exports); empty when it isn't running.
struct PostgresCluster {
    std::string admin;   // superuser, database "postgres"
    std::string owner;   // the role that owns the tables
    std::string server;  // the restricted role the servers run as

    static std::optional<PostgresCluster> fromEnvironment() {
        const char* admin = std::getenv("JEX_TEST_POSTGRES_ADMIN");
        const char* owner = std::getenv("JEX_TEST_POSTGRES_OWNER");
        const char* server = std::getenv("JEX_TEST_POSTGRES");
        if (admin == nullptr || owner == nullptr || server == nullptr) return std::nullopt;
        return PostgresCluster{admin, owner, server};
    }
};

// The uri with its database (the last path segment) replaced.
inline std::string withDatabase(const std::string& uri, const std::string& database) {
    return uri.substr(0, uri.rfind('/') + 1) + database;
}

// A fresh, empty database of the cluster owned by the owner role, dropped with the object; each
// test that has one is independent of the others and of other test processes.
class PostgresDatabase {
  public:
    explicit PostgresDatabase(const PostgresCluster& cluster)
        : m_cluster(cluster), m_name(uniqueName()) {
        server::PostgresConnection admin(server::connectPostgres(m_cluster.admin));
        admin.execute("CREATE DATABASE " + m_name + " OWNER " + roleOf(cluster.owner) +
                      " TEMPLATE template0");
        // As in the cluster's own database: the restricted role makes no tables, not even
        // temporary ones.
        admin.execute("REVOKE TEMPORARY ON DATABASE " + m_name + " FROM PUBLIC");
    }
    ~PostgresDatabase() {
        try {
            server::PostgresConnection(server::connectPostgres(m_cluster.admin))
                .execute("DROP DATABASE IF EXISTS " + m_name + " WITH (FORCE)");
        } catch (const std::exception&) {
            // The cluster goes with the test run anyway.
        }
    }
    PostgresDatabase(const PostgresDatabase&) = delete;
    PostgresDatabase& operator=(const PostgresDatabase&) = delete;

    std::string ownerUri() const { return withDatabase(m_cluster.owner, m_name); }
    std::string serverUri() const { return withDatabase(m_cluster.server, m_name); }
    // The restricted role's name.
    std::string serverRole() const { return roleOf(m_cluster.server); }

  private:
    static std::string uniqueName() {
        static std::atomic<int> counter{0};
        return "jex_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
    }
    // The user of a "postgresql://user:password@..." uri.
    static std::string roleOf(const std::string& uri) {
        const std::size_t begin = uri.find("://") + 3;
        return uri.substr(begin, uri.find_first_of(":@", begin) - begin);
    }
    PostgresCluster m_cluster;
    std::string m_name;
};

// The databases the end-to-end suites run on, as their test parameter.
enum class Backend { Sqlite, Postgres };

inline const auto kBackends = ::testing::Values(Backend::Sqlite, Backend::Postgres);

inline void PrintTo(Backend backend, std::ostream* out) {
    *out << (backend == Backend::Sqlite ? "sqlite" : "postgres");
}
inline std::string backendName(const ::testing::TestParamInfo<Backend>& info) {
    return ::testing::PrintToString(info.param);
}

// A fresh demo store of one test on one backend: a SQLite file, or a PostgreSQL database set up
// by its owner, which grants the restricted role the servers run as. A test skips when its
// backend is not at hand (skipReason()).
class BackendStore {
  public:
    BackendStore(Backend backend, const std::string& stem) : m_file(stem) {
        if (backend == Backend::Sqlite) {
            m_owner = server::openOrderStore(m_file.path().string());
            m_serverConnection = m_file.path().string();
            return;
        }
        const auto cluster = PostgresCluster::fromEnvironment();
        if (!cluster) return;
        m_postgres.emplace(*cluster);
        m_owner = server::openPostgresStore(m_postgres->ownerUri(), m_postgres->serverRole());
        m_serverConnection = m_postgres->serverUri();
    }

    // Why the test can't run here; empty when it can.
    std::string skipReason() const {
        return m_owner ? std::string()
                       : "no PostgreSQL cluster: run under scripts/test.sh, or "
                         "eval \"$(scripts/postgres.sh start)\" first";
    }
    // What the server under test opens (as its --db takes it).
    const std::string& serverConnection() const { return m_serverConnection; }
    // A connection as the tables' owner, to look at or change what the server stores.
    std::unique_ptr<server::SqlConnection> owner() const { return m_owner->connect(); }

  private:
    TempPath m_file;
    std::optional<PostgresDatabase> m_postgres;
    std::unique_ptr<server::OrderStore> m_owner;
    std::string m_serverConnection;
};

}  // namespace jex::test
