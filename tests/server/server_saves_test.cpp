// Real server processes on both databases. They run only the statements the control writes, one
// order a request: anything else is refused whole, before a database sees it, and changes nothing.
// Two on one store, clients saving to one order through both at once, one killed outright among
// the saves and started again: no save is answered with a failure, every answered save is there,
// stored once and whole, numbers run without gaps or twins, and the order's open-problem flag
// agrees with its issues at the end.
// PostgreSQL against the throw-away cluster: values both ways, the failures the save runner tells
// apart, the password kept out of every message; the store set up once, the servers' role given
// only what a save needs, and connections kept only when left clean.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "postgres_connection.h"
#include "postgres_store.h"
#include "support/backend_store.h"
#include "support/save_statements.h"
#include "support/sql_rows.h"

namespace jex::server {
namespace {

// jexdiscussions-server in a process of its own, killed with the object.
class ServerProcess {
  public:
    // Starts it with the shell words `arguments` and waits for the line that names its port;
    // port() is 0 when none came or the server listens elsewhere than on loopback.
    explicit ServerProcess(const std::string& arguments) {
        // The shell tells its process id, which the server then takes over.
        m_output = ::popen(("echo $$; exec " JEXSERVER_PATH " " + arguments).c_str(), "r");
        char line[256];
        if (m_output == nullptr || std::fgets(line, sizeof line, m_output) == nullptr) return;
        m_pid = std::atoi(line);
        const std::string expected = "listening on http://127.0.0.1:";
        if (std::fgets(line, sizeof line, m_output) != nullptr &&
            std::string(line).starts_with(expected))
            m_port = std::atoi(line + expected.size());
    }
    ~ServerProcess() { kill(); }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int port() const { return m_port; }

    // SIGKILL: no chance to finish a request, close the database or flush anything.
    void kill() {
        if (m_pid > 0) ::kill(m_pid, SIGKILL);
        if (m_output != nullptr) ::pclose(m_output);
        m_pid = -1;
        m_output = nullptr;
    }

  private:
    std::FILE* m_output = nullptr;
    pid_t m_pid = -1;
    int m_port = 0;
};

constexpr int kClients = 8;
const std::string kFollowUp = test::issueUpdate("PO1001", 1, "'Jan 05, 2027'");

struct ServerProcesses : ::testing::TestWithParam<test::Backend> {
    void SetUp() override {
        if (!store.skipReason().empty()) GTEST_SKIP() << store.skipReason();
        for (int i : {0, 1}) start(i);
    }
    void start(int i) {
        servers[i].emplace("--db '" + store.serverConnection() + "'");
        ASSERT_NE(servers[i]->port(), 0);
    }
    // Saves batch and the open-problem batch through the client's server; an answer other than
    // "stored" goes to the client's failures. False unless stored.
    bool save(int client, const std::string& batch) {
        const auto result = post(client % 2, {batch, test::openProblemBatch("PO1003")});
        if (result && (result->status != 200 || !result->body.empty()))
            failures[client] += result->body + "\n";
        return result && result->status == 200 && result->body.empty();
    }
    httplib::Result post(int server, const std::vector<std::string>& batches) {
        return httplib::Client("127.0.0.1", servers[server]->port())
            .Post("/PODiscussion.asp", test::formBody(batches),
                  "application/x-www-form-urlencoded");
    }
    void allClients(const std::function<void(int)>& work) {
        std::vector<std::thread> clients;
        for (int i = 0; i < kClients; ++i) clients.emplace_back(work, i);
        for (std::thread& client : clients) client.join();
    }
    std::string stored(const std::string& sql) { return test::rows(*store.owner(), sql); }

    test::BackendStore store{GetParam(), "server-processes"};
    std::optional<ServerProcess> servers[2];
    std::vector<std::string> failures = std::vector<std::string>(kClients);
};

TEST_P(ServerProcesses, AnythingButTheControlsStatementsIsRefusedWhole) {
    const std::string withoutKey = kFollowUp.substr(0, kFollowUp.find(" Where"));
    // The batches of a request, and what the answer quotes.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"UPDATE OrderDiscussion SET IssueDescription='wiped'"}, "IssueDescription='wiped'"},
        {{kFollowUp + "--"}, "a comment in: "},
        {{kFollowUp + " DROP TABLE OrderDiscussion"}, "DROP TABLE OrderDiscussion"},
        {{withoutKey + ";"}, withoutKey},
        {{withoutKey + " Where IssueSequence =(SELECT 1)  and Orderid = 'PO1001';"}, "(SELECT 1)"},
        {{withoutKey + " Where IssueSequence =$1  and Orderid = 'PO1001';"}, "=$1"},
        {{withoutKey + " Where IssueSequence =IssueSequence  and Orderid = 'PO1001';"}, "=Issue"},
        {{withoutKey + " Where IssueSequence =1  and Orderid = 'PO1001' OR 1=1;"}, "OR 1=1"},
        {{kFollowUp, test::issueUpdate("PO1002", 1, "'Jan 05, 2027'")},
         "a second order in one request, in: UPDATE"},
    };
    // Every row of every table the server knows.
    const auto everything = [&] {
        std::string text;
        for (const char* table :
             {"OrderHeader", "OrderDiscussion", "OrderDiscussionComment", "DiscussionGroup",
              "DiscussionType", "DiscussionPriority", "CommentType"}) {
            text += stored(std::string("SELECT * FROM ") + table + " ORDER BY 1, 2");
        }
        return text;
    };
    const std::string before = everything();
    for (const auto& [batches, named] : cases) {
        const auto answer = post(0, batches);

        ASSERT_TRUE(answer) << batches.back();
        EXPECT_EQ(answer->status, 400) << batches.back();
        EXPECT_EQ(answer->body.rfind("statement not allowed: ", 0), 0u) << answer->body;
        EXPECT_NE(answer->body.find(named), std::string::npos) << answer->body;
    }
    EXPECT_EQ(everything(), before);

    // Nothing of a refused request outlives it: the same server saves as before.
    EXPECT_EQ(post(0, {kFollowUp})->body, "");
    EXPECT_EQ(stored("SELECT IssueFollowUp FROM OrderDiscussion WHERE OrderID = 'PO1001' AND "
                     "IssueSequence = 1"),
              "Jan 05, 2027\n");
}

TEST_P(ServerProcesses, SavingThroughTwoAndAKillStoresEveryAnsweredSaveOnceAndWhole) {
    std::atomic<bool> stop{false};
    std::atomic<int> answeredCount{0};
    std::vector<std::vector<std::string>> answered(kClients);
    std::thread saving([&] {
        allClients([&](int i) {
            for (int n = 0; !stop; ++n) {
                const std::string tag = "c" + std::to_string(i) + "-" + std::to_string(n);
                if (!save(i, test::newIssueSave("PO1003", tag))) continue;
                answered[i].push_back(tag);
                ++answeredCount;
            }
        });
    });
    const auto waitFor = [&](int count) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (answeredCount < count && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    };
    waitFor(24);
    servers[0]->kill();
    const int atKill = answeredCount;
    waitFor(atKill + 8);  // the other server goes on
    stop = true;
    saving.join();
    ASSERT_GE(answeredCount, atKill + 8);
    start(0);

    // Each client resolves the issues of its tags that were stored, answered or not.
    allClients([&](int i) {
        std::string resolve;
        std::istringstream issues(
            stored("SELECT IssueSequence FROM OrderDiscussion WHERE IssueDescription LIKE 'c" +
                   std::to_string(i) + "-%'"));
        for (std::string issue; std::getline(issues, issue);)
            resolve += test::issueUpdate("PO1003", std::stoi(issue), "'Dec 19, 2026'", "'done'",
                                         "'Dec 06, 2026'", "'Ann'");
        if (!save(i, resolve)) failures[i] += "the resolving save\n";
    });
    for (const std::string& failure : failures) EXPECT_EQ(failure, "");

    if (GetParam() == test::Backend::Sqlite) {
        EXPECT_EQ(stored("PRAGMA integrity_check"), "ok\n");
    }
    const std::string issues = stored(
        "SELECT IssueSequence, IssueDescription, Resolution FROM OrderDiscussion WHERE OrderID = "
        "'PO1003' ORDER BY 1");
    // Each comment sits under the issue its save stored with it, under the same number.
    EXPECT_EQ(stored("SELECT CommentSequence, CommentDescription, Resolution FROM "
                     "OrderDiscussionComment c JOIN OrderDiscussion d ON c.OrderID = d.OrderID "
                     "AND c.IssueSequence = d.IssueSequence WHERE d.OrderID = 'PO1003' AND "
                     "c.CommentDescription = d.IssueDescription ORDER BY 1"),
              issues)
        << "a save stored in part";
    const std::string n = std::to_string(test::number(
        *store.owner(), "SELECT count(*) FROM OrderDiscussion WHERE OrderID = 'PO1003'"));
    EXPECT_EQ(stored("SELECT max(IssueSequence), count(Resolution), (SELECT count(*) FROM "
                     "OrderDiscussionComment WHERE OrderID = 'PO1003'), OpenProblemExists FROM "
                     "OrderDiscussion JOIN OrderHeader USING (OrderID) WHERE OrderID = 'PO1003' "
                     "GROUP BY OpenProblemExists"),
              n + "|" + n + "|" + n + "|0\n")
        << "numbers with gaps, a comment without its issue, or an issue left open";
    for (const auto& tags : answered) {
        for (const std::string& tag : tags)
            EXPECT_NE(issues.find("|" + tag + "|"), std::string::npos) << tag << " lost";
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, ServerProcesses, test::kBackends, test::backendName);

struct PostgresTest : ::testing::Test {
    void SetUp() override {
        if (!cluster) GTEST_SKIP() << "no PostgreSQL cluster: see tests/support/backend_store.h";
        database.emplace(*cluster);
        connection = std::make_unique<PostgresConnection>(connectPostgres(database->ownerUri()));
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
