// PostgreSQL against the throw-away cluster: values both ways, the failures the save runner tells
// apart, the password kept out of every message; the store set up once, the servers' role given
// only what a save needs, and connections kept only when left clean.
#include "postgres_connection.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <variant>
#include <vector>

#include "postgres_store.h"
#include "support/backend_store.h"
#include "support/sql_rows.h"

namespace jex::server {
namespace {

struct PostgresTest : ::testing::Test {
    void SetUp() override {
        if (!cluster) GTEST_SKIP() << "no PostgreSQL cluster: see tests/support/backend_store.h";
        database.emplace(*cluster);
        connection = open();
    }
    std::unique_ptr<PostgresConnection> open() const {
        return std::make_unique<PostgresConnection>(connectPostgres(database->ownerUri()));
    }
    static SqlError errorOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const SqlError& error) {
            return error;
        }
        ADD_FAILURE() << "no SqlError";
        return SqlError("");
    }

    std::optional<test::PostgresCluster> cluster = test::PostgresCluster::fromEnvironment();
    std::optional<test::PostgresDatabase> database;
    std::unique_ptr<PostgresConnection> connection;
};

// A whole number from a whole-number column or a bound one, text otherwise; a parameter left
// unbound (or unbound by reset()) is NULL, and "$4" in a literal or comment is no parameter.
TEST_F(PostgresTest, ValuesTravelAsBoundAndReadAsTheirColumnsType) {
    const auto query = connection->prepare(
        "SELECT coalesce($1, 0) + 1, 'x' || $2, $3::text, '$4' /* $5 */, -1::smallint, "
        "5000000000::bigint, NULL");
    const std::string text = "O'Brien; -- Z\u00fcrich \xe2\x82\xac";
    query->bind(1, std::int64_t{41});
    query->bind(2, std::string("y"));
    query->bind(3, text);
    EXPECT_THROW(query->bind(4, std::int64_t{1}), SqlError);
    ASSERT_TRUE(query->step());
    const SqlValue row[] = {
        std::int64_t{42}, "xy", text, "$4", std::int64_t{-1}, std::int64_t{5'000'000'000}, {}};
    for (int column = 0; column < 7; ++column) EXPECT_EQ(query->column(column), row[column]);
    query->reset();
    ASSERT_TRUE(query->step());
    EXPECT_EQ(query->column(0), SqlValue(std::int64_t{1}));
    EXPECT_EQ(query->column(1), SqlValue());
}

TEST_F(PostgresTest, OnlyTheFailuresThatAnotherRunMayCureAreRetryable) {
    connection->execute("CREATE TABLE Keyed (K INTEGER PRIMARY KEY); INSERT INTO Keyed VALUES (1)");
    const std::pair<const char*, bool> cases[] = {
        {"INSERT INTO Keyed VALUES (1)", true},
        {"SELEC 1", false},
        {"SELECT 1; SELECT 2", false},
        {"SELECT $2000000000", false},
    };
    for (const auto& [sql, retryable] : cases) {
        const SqlError error = errorOf([&] { connection->prepare(sql)->step(); });
        EXPECT_EQ(error.retryable(), retryable) << sql << ": " << error.what();
        EXPECT_FALSE(std::string(error.what()).empty());
    }
    const SqlError nul = errorOf([&] { connection->prepare(std::string("SELECT 1\0;DROP", 15)); });
    EXPECT_FALSE(nul.retryable());
}

TEST(PostgresPassword, NeverAppearsInAConnectionError) {
    const char* uris[] = {
        "postgresql://jex:s3cr%zzet@127.0.0.1:1/db",      // a token libpq can't decode
        "postgresql://jex:s3cr%zzet@127.0.0.1:port/db",   // a port that is no number
        "postgresql://jex:s3cr%zzet@127.0.0.1:1/db?x=1",  // an option libpq doesn't know
        "host=127.0.0.1 port=1 password=s3cr%zzet junk",  // not a uri at all
    };
    for (const char* uri : uris) {
        const SqlError error = PostgresTest::errorOf([&] { connectPostgres(uri); });
        EXPECT_EQ(std::string(error.what()).find("s3cr"), std::string::npos) << error.what();
    }
    // The password as libpq decodes it, too.
    EXPECT_EQ(maskPassword("postgresql://jex:s3cr%41et@h/db", "a s3crAet b"), "a *** b");
}

// Only the owner sets the tables up; servers starting together on an empty database do it once.
TEST_F(PostgresTest, ServersStartingTogetherOnAnEmptyDatabaseSetItUpOnce) {
    const SqlError denied = errorOf([&] { openPostgresStore(database->serverUri()); });
    EXPECT_NE(std::string(denied.what()).find("permission denied"), std::string::npos)
        << denied.what();
    const SqlError hostile =
        errorOf([&] { openPostgresStore(database->ownerUri(), "jex_server; DROP TABLE x"); });
    EXPECT_EQ(std::string(hostile.what()), "not a plain role name: jex_server; DROP TABLE x");
    std::vector<std::thread> starts;
    std::vector<std::string> errors(4);
    for (std::size_t i = 0; i < errors.size(); ++i) {
        starts.emplace_back([&, i] {
            try {
                openPostgresStore(database->ownerUri(), database->serverRole());
            } catch (const SqlError& error) {
                errors[i] = error.what();
            }
        });
    }
    for (std::thread& start : starts) start.join();

    EXPECT_EQ(errors, std::vector<std::string>(4));
    EXPECT_EQ(test::rows(*openPostgresStore(database->serverUri())->connect(),
                         "SELECT (SELECT count(*) FROM OrderHeader), (SELECT count(*) FROM "
                         "OrderDiscussion WHERE OrderID = 'PO1001')"),
              "3|4\n");
}

TEST_F(PostgresTest, ConnectionsAreKeptOnlyWhenLeftOutsideATransaction) {
    const auto store = openPostgresStore(database->ownerUri());
    const std::string uri = database->ownerUri();
    const std::size_t colon = uri.find(':', uri.find("://") + 3);
    const std::string password = uri.substr(colon + 1, uri.find('@') - colon - 1);
    EXPECT_EQ(store->description().find(password), std::string::npos) << store->description();
    const auto backend = [&] { return test::number(*store->connect(), "SELECT pg_backend_pid()"); };
    const std::int64_t first = backend();
    EXPECT_EQ(backend(), first);
    store->connect()->execute("SET search_path TO pg_catalog");
    EXPECT_EQ(test::rows(*store->connect(), "SHOW search_path"), "public\n")
        << "a connection kept starts afresh";
    EXPECT_EQ(backend(), first);
    store->connect()->beginSave();
    EXPECT_NE(backend(), first);
}

}  // namespace
}  // namespace jex::server
