// The PostgreSQL connection against the throw-away cluster: values both ways, the failures the
// save runner tells apart, and the password kept out of every message.
#include "postgres_connection.h"

#include <gtest/gtest.h>

#include <functional>
#include <variant>

#include "support/postgres_database.h"

namespace jex::server {
namespace {

using test::PostgresCluster;
using test::PostgresDatabase;

struct PostgresConnectionTest : ::testing::Test {
    void SetUp() override {
        JEX_SKIP_WITHOUT_POSTGRES(cluster);
        database.emplace(*cluster);
        connection = open();
    }
    std::unique_ptr<PostgresConnection> open() const {
        return std::make_unique<PostgresConnection>(connectPostgres(database->ownerUri()));
    }
    // The first column of the first row of sql.
    SqlValue valueOf(const std::string& sql) {
        const auto statement = connection->prepare(sql);
        EXPECT_TRUE(statement->step()) << sql;
        return statement->column(0);
    }
    SqlError errorOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const SqlError& error) {
            return error;
        }
        ADD_FAILURE() << "no SqlError";
        return SqlError("");
    }

    std::optional<PostgresCluster> cluster = PostgresCluster::fromEnvironment();
    std::optional<PostgresDatabase> database;
    std::unique_ptr<PostgresConnection> connection;
};

TEST_F(PostgresConnectionTest, ValuesTravelAsBoundAndReadAsTheirColumnsType) {
    connection->execute(
        "CREATE TABLE Sample (Small SMALLINT, Normal INTEGER, Big BIGINT, Words TEXT)");
    const auto insert = connection->prepare("INSERT INTO Sample VALUES ($1, $2, $3, $4)");
    const SqlValue rows[][4] = {
        {std::int64_t{-1}, std::int64_t{2147483647}, std::int64_t{5'000'000'000}, "O'Brien; --"},
        {std::monostate{}, std::int64_t{0}, std::monostate{}, "Zürich \xe2\x82\xac"},
    };
    for (const auto& row : rows) {
        for (int column = 0; column < 4; ++column) insert->bind(column + 1, row[column]);
        EXPECT_FALSE(insert->step());
        insert->reset();
    }
    const auto select = connection->prepare("SELECT * FROM Sample ORDER BY Normal DESC");
    for (const auto& row : rows) {
        ASSERT_TRUE(select->step());
        ASSERT_EQ(select->columnCount(), 4);
        for (int column = 0; column < 4; ++column) EXPECT_EQ(select->column(column), row[column]);
    }
    EXPECT_FALSE(select->step());
    // Computed values: a whole number from a bound one, text otherwise; a parameter left unbound
    // (or unbound by reset()) is NULL, and "$3" in a literal or comment is no parameter.
    const auto sum = connection->prepare("SELECT coalesce($1, 0) + 1, 'x' || $2, '$3' /* $4 */");
    sum->bind(1, std::int64_t{41});
    sum->bind(2, std::string("y"));
    ASSERT_TRUE(sum->step());
    EXPECT_EQ(sum->column(0), SqlValue(std::int64_t{42}));
    EXPECT_EQ(sum->column(1), SqlValue(std::string("xy")));
    EXPECT_EQ(sum->column(2), SqlValue(std::string("$3")));
    sum->reset();
    ASSERT_TRUE(sum->step());
    EXPECT_EQ(sum->column(0), SqlValue(std::int64_t{1}));
    EXPECT_EQ(sum->column(1), SqlValue());
    EXPECT_THROW(sum->bind(3, std::int64_t{1}), SqlError);
}

TEST_F(PostgresConnectionTest, OnlyTheFailuresThatAnotherRunMayCureAreRetryable) {
    connection->execute("CREATE TABLE Keyed (K INTEGER PRIMARY KEY)");
    connection->execute("INSERT INTO Keyed VALUES (1)");
    const struct {
        const char* sql;
        bool retryable;
    } cases[] = {
        {"INSERT INTO Keyed VALUES (1)", true},
        {"INSERT INTO Keyed VALUES ('one')", false},
        {"SELEC 1", false},
        {"SELECT 1; SELECT 2", false},
        {"SELECT * FROM Missing", false},
        {"SELECT $2000000000", false},
    };
    for (const auto& c : cases) {
        const SqlError error = errorOf([&] { connection->prepare(c.sql)->step(); });
        EXPECT_EQ(error.retryable(), c.retryable) << c.sql << ": " << error.what();
        EXPECT_FALSE(std::string(error.what()).empty());
    }
    const SqlError nul = errorOf([&] { connection->prepare(std::string("SELECT 1\0;DROP", 15)); });
    EXPECT_FALSE(nul.retryable());
    EXPECT_EQ(std::get<std::int64_t>(valueOf("SELECT count(*) FROM Keyed")), 1);
}

TEST_F(PostgresConnectionTest, CrossingSavesCommitOneAndFailTheOtherRetryable) {
    connection->execute("CREATE TABLE Counter (N INTEGER)");
    connection->execute("INSERT INTO Counter VALUES (0)");
    const auto other = open();
    connection->beginSave();
    other->beginSave();
    // Both read the same row before either writes it.
    valueOf("SELECT N FROM Counter");
    other->prepare("SELECT N FROM Counter")->step();
    connection->execute("UPDATE Counter SET N = N + 1");
    connection->commit();
    const SqlError error = errorOf([&] {
        other->execute("UPDATE Counter SET N = N + 10");
        other->commit();
    });
    EXPECT_TRUE(error.retryable()) << error.what();
    other->rollback();
    EXPECT_EQ(std::get<std::int64_t>(valueOf("SELECT N FROM Counter")), 1);
}

TEST(PostgresPassword, NeverAppearsInAConnectionError) {
    const char* uris[] = {
        "postgresql://jex:s3cr%zzet@127.0.0.1:1/db",      // a token libpq can't decode
        "postgresql://jex:s3cr%zzet@127.0.0.1:port/db",   // a port that is no number
        "postgresql://jex:s3cr%zzet@127.0.0.1:1/db?x=1",  // an option libpq doesn't know
        "host=127.0.0.1 port=1 password=s3cr%zzet junk",  // not a uri at all
    };
    for (const char* uri : uris) {
        try {
            connectPostgres(uri);
            ADD_FAILURE() << uri;
        } catch (const SqlError& error) {
            EXPECT_EQ(std::string(error.what()).find("s3cr"), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace jex::server
