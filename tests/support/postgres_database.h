#pragma once

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <optional>
#include <string>

#include "postgres_connection.h"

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

}  // namespace jex::test
