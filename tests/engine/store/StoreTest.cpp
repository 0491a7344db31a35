/*
 * Tests a typed key-value store kept in a SQLite file, and the lookup of the folders that hold it.
 * The fixture gives each test its own directory and collects the store's warnings, so a test can
 * open, close and reopen one file and check both the values and what was reported. Plain SQLite
 * calls prepare foreign or damaged files and read what was really committed, because the store's
 * own getters also return values that never reached the disk. The lifetime of a store matters
 * throughout: it holds the file while open, retries pending writes on closing, and makes a second
 * store on the same file one that does not save.
 */
#include "engine/store/Store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <random>

#include "engine/store/DataPaths.h"
#include "tests/support/EnvScope.h"

namespace {

namespace fs = std::filesystem;
using engine::DataPaths;
using engine::Store;

std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream is flushed and closed at the end of the statement, so the bytes are in the
// file when this returns.
void writeBytes(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// Builds a SQLite file outside the store, as another program (or an older layout) would.
void writeSqlite(const fs::path& p, const char* sql) {
    sqlite3* db = nullptr;
    // A failed assertion leaves only this helper; the calling test carries on.
    ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    // The text is copied before SQLite's buffer is freed, and the result is checked only after
    // closing, since a failing assertion returns at once and would skip the cleanup.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and a random number keep tests that run side by side out of each other's
        // directories.
        dir_ = fs::temp_directory_path() / ("lobshot-store-" + std::to_string(getpid()) + "-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // SetUp does not create the data folder. The store makes it when opening, but a test that
    // writes the file beforehand has to create it first.
    fs::path file() const { return dir_ / "data" / "store.sqlite3"; }
    std::unique_ptr<Store> open(const fs::path& path) {
        // The callback refers to the fixture, so no store may outlive the test that opened it.
        return Store::open(path, [this](const std::string& line) { warnings_.push_back(line); });
    }
    std::unique_ptr<Store> open() { return open(file()); }

    fs::path dir_;
    // Collects across every store opened in a test, so a count of 1 after several opens means the
    // later ones were silent.
    std::vector<std::string> warnings_;
};

TEST_F(StoreTest, MissingKeysYieldTheDefaults) {
    auto store = open(":memory:");
    EXPECT_FALSE(store->isPersistent());
    EXPECT_EQ(store->getInt("Level"), 0);
    EXPECT_EQ(store->getInt("Level", 1), 1);
    EXPECT_EQ(store->getFloat("SpinFloat"), 0.0f);
    EXPECT_EQ(store->getFloat("SpinFloat", 0.5f), 0.5f);
    EXPECT_EQ(store->getString("SoundsOn"), "");
    EXPECT_EQ(store->getString("SoundsOn", "true"), "true");
    // Reading with a default does not create the key.
    EXPECT_FALSE(store->hasKey("Level"));
    EXPECT_TRUE(warnings_.empty());
}

// Same behaviour whether the store is on disk or only in memory.
class StoreBehaviourTest : public StoreTest, public ::testing::WithParamInterface<bool> {
protected:
    std::unique_ptr<Store> make() { return GetParam() ? open() : open(":memory:"); }
};

TEST_P(StoreBehaviourTest, EachKeyKeepsTheTypeLastWritten) {
    auto store = make();
    store->setInt("n", 5);
    store->setFloat("f", 0.2f);
    store->setString("s", "true");

    EXPECT_EQ(store->getInt("n", -1), 5);
    // Types are not converted: the key holds the int 5, yet a float read gives the caller's
    // default.
    EXPECT_EQ(store->getFloat("n", 1.5f), 1.5f);
    EXPECT_EQ(store->getString("n", "d"), "d");
    EXPECT_EQ(store->getFloat("f", -1), 0.2f);
    EXPECT_EQ(store->getInt("f", -1), -1);
    EXPECT_EQ(store->getString("s"), "true");
    EXPECT_EQ(store->getInt("s", -1), -1);

    store->setString("n", "five");
    EXPECT_EQ(store->getInt("n", -1), -1);
    EXPECT_EQ(store->getString("n"), "five");
    // Keys come out sorted, and the float prints as 0.2 without the extra digits that widening it
    // to double would show.
    EXPECT_EQ(store->toJson().dump(), R"({"f":0.2,"n":"five","s":"true"})");
    EXPECT_TRUE(warnings_.empty());
}

TEST_P(StoreBehaviourTest, DeleteKeyAndDeleteAll) {
    auto store = make();
    store->setInt("a", 1);
    store->setInt("b", 2);
    store->setString("c", "x");
    store->deleteKey("a");
    EXPECT_FALSE(store->hasKey("a"));
    EXPECT_TRUE(store->hasKey("b"));
    store->deleteAll();
    EXPECT_FALSE(store->hasKey("b"));
    EXPECT_FALSE(store->hasKey("c"));
    EXPECT_TRUE(store->entries().empty());
    store->setInt("a", 3);  // the store stays usable after a wipe
    EXPECT_EQ(store->getInt("a"), 3);
}

INSTANTIATE_TEST_SUITE_P(FileAndMemory, StoreBehaviourTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

TEST_F(StoreTest, ValuesAndTypesSurviveReopening) {
    {
        // The inner block closes this store, so the values below are read from the file and not
        // from its memory.
        auto store = open();
        ASSERT_TRUE(store->isPersistent());
        store->setInt("min", std::numeric_limits<int>::min());
        store->setInt("max", std::numeric_limits<int>::max());
        store->setFloat("f", 0.2f);
        store->setString("empty", "");
        // The two escaped bytes are one UTF-8 character, which covers text outside ASCII.
        store->setString("text", "Tournament #1 \xc3\xa9");
        store->setInt("gone", 1);
        store->setInt("replaced", 1);
        store->deleteKey("gone");
        store->setString("replaced", "now text");
        store->flush();
    }
    auto store = open();
    EXPECT_EQ(store->getInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store->getInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(store->getFloat("f"), 0.2f);
    EXPECT_TRUE(store->hasKey("empty"));
    EXPECT_EQ(store->getString("empty", "d"), "");
    EXPECT_EQ(store->getString("text"), "Tournament #1 \xc3\xa9");
    EXPECT_FALSE(store->hasKey("gone"));
    EXPECT_EQ(store->getInt("replaced", -1), -1);
    EXPECT_EQ(store->getString("replaced"), "now text");

    const auto entries = store->entries();
    // Nine writes leave six keys: gone was deleted, replaced counts once, and the rest are min,
    // max, f, empty and text.
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries.front().key, "empty");
    EXPECT_EQ(entries.front().type, Store::Type::Text);
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(StoreTest, DeleteAllIsPersisted) {
    // The temporary store closes at the end of the statement, so each of these lines is a full
    // open, change and close.
    open()->setInt("Level", 4);
    open()->deleteAll();
    EXPECT_FALSE(open()->hasKey("Level"));
}

TEST_F(StoreTest, CommittedWriteIsVisibleToASecondConnectionWhileTheFirstStaysOpen) {
    auto writer = open();
    writer->setInt("Level", 7);
    writer->setString("SoundsOn", "false");
    // The writer was neither flushed nor closed, so these reads show that a write outside a batch
    // commits by itself.
    auto reader = open();
    EXPECT_EQ(reader->getInt("Level"), 7);
    EXPECT_EQ(reader->getString("SoundsOn"), "false");
}

// Saving what the file holds already commits nothing; a value that only looks the same is saved.
TEST_F(StoreTest, TheSameValueAgainIsNotCommittedButEveryChangeIs) {
    // SQLite appends each commit to a write-ahead log named after the database, so an unchanged
    // log size means nothing was committed. The += adds the suffix without a path separator.
    const fs::path log = fs::path(file()) += "-wal";
    {
        auto store = open();
        store->setInt("Level", 4);
        store->setFloat("SpinFloat", 0.0f);
        store->setString("SoundsOn", "true");
        store->setInt("Day", 2);
        const auto logSize = fs::file_size(log);
        for (int i = 0; i < 20; ++i) {
            store->setInt("Level", 4);
            store->setFloat("SpinFloat", 0.0f);
            store->setString("SoundsOn", "true");
        }
        EXPECT_EQ(fs::file_size(log), logSize);

        store->setFloat("Level", 4.0f);       // another type
        // 0.0f == -0.0f is true, so a plain comparison would take this for no change.
        store->setFloat("SpinFloat", -0.0f);  // other bits
        // Deleting must also forget the value last saved, or the identical write that follows
        // would be skipped and lost.
        store->deleteKey("SoundsOn");
        store->setString("SoundsOn", "true");  // back after a delete
    }
    {
        auto store = open();
        EXPECT_EQ(store->getInt("Level", -1), -1);
        EXPECT_EQ(store->getFloat("Level"), 4.0f);
        // Only the sign bit tells -0.0 from 0.0. The default of 1.0 is positive, so a missing key
        // fails here too.
        EXPECT_TRUE(std::signbit(store->getFloat("SpinFloat", 1.0f)));
        EXPECT_EQ(store->getString("SoundsOn"), "true");
        store->deleteAll();
        // The file held Day = 2 before the wipe, so this write is lost if deleteAll() leaves the
        // old value remembered.
        store->setInt("Day", 2);  // back after a wipe
    }
    auto store = open();
    EXPECT_EQ(store->getInt("Day"), 2);
    EXPECT_FALSE(store->hasKey("Level"));
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(StoreTest, WritesSurviveAKilledProcess) {
    // The block runs in a child process, where SIGKILL lets no destructor or flush run. Only what
    // setInt() had already committed can be found afterwards.
    EXPECT_EXIT(
        {
            auto store = open();
            store->setInt("AvilableCoins", 140);
            std::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(open()->getInt("AvilableCoins"), 140);
}

struct BadFile {
    const char* name;
    std::function<void(const fs::path&)> write;
};

class StoreRecoveryTest : public StoreTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(StoreRecoveryTest, BadFileIsMovedAsideAndAFreshStoreStarts) {
    fs::create_directories(file().parent_path());
    GetParam().write(file());
    // Taken before the store opens, to compare with the file that is moved aside.
    const std::string original = readBytes(file());
    ASSERT_FALSE(original.empty());
    // An earlier rescued file is never overwritten.
    const fs::path earlier = fs::path(file()) += ".corrupt-1";
    // With suffix 1 occupied, the rescued file has to take the next free number, 2.
    writeBytes(earlier, "earlier");

    {
        auto store = open();
        ASSERT_TRUE(store->isPersistent());
        // One of the bad files does contain a Level row; nothing may be carried over from it.
        EXPECT_FALSE(store->hasKey("Level"));
        store->setInt("Level", 3);
    }
    const fs::path aside = fs::path(file()) += ".corrupt-2";
    EXPECT_EQ(readBytes(aside), original);
    EXPECT_EQ(readBytes(earlier), "earlier");
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find(file().string()), std::string::npos) << warnings_[0];
    EXPECT_NE(warnings_[0].find(aside.string()), std::string::npos) << warnings_[0];
    // The replacement is a valid store, so opening it again rescues nothing and adds no warning.
    EXPECT_EQ(open()->getInt("Level"), 3);
    EXPECT_EQ(warnings_.size(), 1u);
}

// Covers four kinds of unusable file: not SQLite at all, SQLite with unrelated tables, a store
// table without the type column, and the right table in a file cut short. The garbage string
// passes its length of 17 explicitly because it contains a zero byte, where a plain C string would
// end.
INSTANTIATE_TEST_SUITE_P(
    Files, StoreRecoveryTest,
    ::testing::Values(BadFile{"Garbage", [](const fs::path& p) { writeBytes(p, std::string("not a database\0\x01\x02", 17)); }},
                      BadFile{
                          "OtherSqlite",
                          [](const fs::path& p) { writeSqlite(p, "CREATE TABLE scores (name TEXT); INSERT INTO scores VALUES ('x')"); }},
                      BadFile{"WrongColumns",
                              [](const fs::path& p) {
                                  writeSqlite(p,
                                              "CREATE TABLE store (key TEXT PRIMARY KEY, value); "
                                              "INSERT INTO store VALUES ('Level', 2)");
                              }},
                      BadFile{"TruncatedSqlite",
                              [](const fs::path& p) {
                                  writeSqlite(p,
                                              "CREATE TABLE store (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
                                              "CREATE TABLE pad (x); INSERT INTO pad VALUES (randomblob(20000))");
                                  // The 20000-byte blob makes the file longer than this, so the
                                  // cut removes pages while the header at the start survives.
                                  fs::resize_file(p, 8192);
                              }}),
    [](const auto& info) { return info.param.name; });

TEST_F(StoreTest, UncheckpointedLogTravelsWithTheFileMovedAside) {
    fs::create_directories(file().parent_path());
    {
        // A foreign WAL database whose last row still sits in its log.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
        // Closing the last connection normally copies the log into the database and deletes it;
        // this setting leaves the row in the log.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        ASSERT_EQ(
            sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE scores (n); INSERT INTO scores VALUES (42)", nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(db);
    }
    const std::string mainBytes = readBytes(file());
    const std::string logBytes = readBytes(fs::path(file()) += "-wal");
    ASSERT_FALSE(logBytes.empty());
    // One statement opens the store, moves the foreign file aside, writes to a new one and closes
    // it.
    open()->setInt("Level", 2);

    const fs::path aside = fs::path(file()) += ".corrupt-1";
    EXPECT_EQ(readBytes(aside), mainBytes);
    // SQLite finds a log by the database's name plus -wal, so the log has to be renamed along with
    // the file or its rows are lost.
    EXPECT_EQ(readBytes(fs::path(aside) += "-wal"), logBytes);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(aside.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT n FROM scores", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // The row existed only in the log, so reading 42 proves that the two moved files still belong
    // together.
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 42);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    EXPECT_EQ(open()->getInt("Level"), 2);
}

TEST_F(StoreTest, UnreadableRowsAreSkippedAndTheRestLoads) {
    fs::create_directories(file().parent_path());
    // Type codes 1, 2 and 3 mark int, float and text. Three rows do not fit: text stored as an
    // int, the unknown type 9, and 5000000000, which is above the int limit of 2147483647.
    writeSqlite(file(),
                "CREATE TABLE store (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
                "INSERT INTO store VALUES ('Level', 1, 4), ('Day', 1, 'three'), ('Odd', 9, 1),"
                "('Big', 1, 5000000000), ('SpinFloat', 2, 0.4), ('SoundsOn', 3, 'false')");
    auto store = open();
    EXPECT_EQ(store->getInt("Level"), 4);
    EXPECT_EQ(store->getFloat("SpinFloat"), 0.4f);
    EXPECT_EQ(store->getString("SoundsOn"), "false");
    EXPECT_FALSE(store->hasKey("Day"));
    EXPECT_FALSE(store->hasKey("Odd"));
    EXPECT_FALSE(store->hasKey("Big"));
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find("3 unreadable"), std::string::npos) << warnings_[0];
    // Bad rows alone do not condemn a file whose table has the right columns; it stays in place.
    EXPECT_FALSE(fs::exists(fs::path(file()) += ".corrupt-1"));
}

TEST_F(StoreTest, FailingWritesWarnOnceAndKeepTheValueForTheRun) {
    fs::create_directories(file().parent_path());
    // The table itself is valid, so the store opens normally and only its inserts fail.
    writeSqlite(file(),
                "CREATE TABLE store (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
                "CREATE TRIGGER refuse BEFORE INSERT ON store BEGIN SELECT RAISE(ABORT, 'refused'); END");
    auto store = open();
    store->setInt("Level", 5);
    store->setInt("Level", 6);
    store->setString("SoundsOn", "false");
    EXPECT_EQ(store->getInt("Level"), 6);
    EXPECT_EQ(store->getString("SoundsOn"), "false");
    // Three writes failed, but only the first is reported.
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find("refused"), std::string::npos) << warnings_[0];
}

// What another program sees in the file right now.
std::optional<int> intOnDisk(const fs::path& file, const char* key) {
    sqlite3* db = nullptr;
    std::optional<int> out;
    // A separate read-only connection sees committed data only. A missing row and a file that
    // cannot be opened both give nullopt.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM store WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(stmt) == SQLITE_ROW) out = sqlite3_column_int(stmt, 0);
        }
        // Finalizing a null statement does nothing, so this also covers a failed prepare.
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return out;
}

// A full disk refuses commits for a while; a trigger that refuses one key does the same here.
TEST_F(StoreTest, FailedWritesStayPendingAndReachTheFileTogetherWhenThereIsRoomAgain) {
    auto store = open();
    store->setInt("Level", 4);
    store->setInt("GlobalLevelCounter", 4);
    // The trigger is added behind the open store's back and refuses a single key, so Level on its
    // own could still be written.
    writeSqlite(file(),
                "CREATE TRIGGER full BEFORE INSERT ON store WHEN NEW.key = 'GlobalLevelCounter' "
                "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    {
        // The batch commits when this object is destroyed at the closing brace, which is where the
        // failure happens.
        auto batch = store->batch();
        store->setInt("Level", 5);
        store->setInt("GlobalLevelCounter", 5);
    }
    EXPECT_FALSE(store->saving());
    EXPECT_NE(store->notSavingReason().find("disk is full"), std::string::npos);
    // Never one key of the event without the other.
    EXPECT_EQ(intOnDisk(file(), "Level"), 4);
    EXPECT_EQ(intOnDisk(file(), "GlobalLevelCounter"), 4);
    store->setInt("AvilableCoins", 10);  // the retry with the next write fails as well
    store->flush();
    // The new key is not refused by the trigger, but it is tried together with the pending ones
    // and fails with them.
    EXPECT_EQ(intOnDisk(file(), "AvilableCoins"), std::nullopt);
    ASSERT_EQ(warnings_.size(), 1u) << "told once";

    writeSqlite(file(), "DROP TRIGGER full");
    // The first write that succeeds takes every pending key along, so four keys reach the file
    // here.
    store->setString("SoundsOn", "false");
    EXPECT_TRUE(store->saving());
    EXPECT_EQ(intOnDisk(file(), "Level"), 5);
    EXPECT_EQ(intOnDisk(file(), "GlobalLevelCounter"), 5);
    EXPECT_EQ(intOnDisk(file(), "AvilableCoins"), 10);
}

TEST_F(StoreTest, PendingWritesAreRetriedWhenTheStoreCloses) {
    {
        auto store = open();
        writeSqlite(file(), "CREATE TRIGGER full BEFORE INSERT ON store BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
        store->setInt("Level", 7);
        store->deleteKey("Nothing");
        // No write follows the removal of the trigger, so only closing the store at the end of the
        // block can save Level.
        writeSqlite(file(), "DROP TRIGGER full");
    }
    EXPECT_EQ(open()->getInt("Level"), 7);
}

TEST_F(StoreTest, BatchedWritesReachTheFileOnlyWhenTheOutermostBatchEnds) {
    auto store = open();
    {
        auto outer = store->batch();
        store->setInt("Level", 2);
        {
            auto inner = store->batch();
            store->setInt("GlobalLevelCounter", 2);
            // Neither this flush nor the end of the inner batch commits while the outer one is
            // open.
            store->flush();
        }
        EXPECT_EQ(intOnDisk(file(), "Level"), std::nullopt);
        EXPECT_EQ(store->getInt("GlobalLevelCounter"), 2);  // reads see the batch at once
    }
    EXPECT_EQ(intOnDisk(file(), "Level"), 2);
    EXPECT_EQ(intOnDisk(file(), "GlobalLevelCounter"), 2);
    EXPECT_TRUE(warnings_.empty());
}

// Two running copies on one data folder: the first keeps the file, the second plays from the
// save it finds and writes nothing, so neither overwrites the other's progress.
TEST_F(StoreTest, ASecondCopyReadsTheSaveAndSavesNothing) {
    auto first = open();
    first->setInt("Level", 12);
    // The first store is still open and holds the file, so this one falls back to reading.
    auto second = open();
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find("in use by another running copy"), std::string::npos) << warnings_[0];
    EXPECT_NE(warnings_[0].find("changes will not be saved"), std::string::npos) << warnings_[0];
    EXPECT_FALSE(second->saving());
    EXPECT_EQ(second->getInt("Level"), 12);
    second->setInt("Level", 44);
    EXPECT_EQ(second->getInt("Level"), 44);
    // Closing must not write the 44 it kept in memory; the first store goes on saving after it.
    second.reset();
    first->setInt("GlobalLevelCounter", 13);
    EXPECT_TRUE(first->saving());
    // Releases the file, so that the next store to open can save again.
    first.reset();
    auto again = open();
    EXPECT_TRUE(again->saving());
    EXPECT_EQ(again->getInt("Level"), 12);
    EXPECT_EQ(again->getInt("GlobalLevelCounter"), 13);
}

TEST_F(StoreTest, CountersStopAtTheIntLimits) {
    auto store = open(":memory:");
    const int max = std::numeric_limits<int>::max(), min = std::numeric_limits<int>::min();
    // Sums outside the int range stop at the nearest limit: max - 5 plus 10 gives max. Operands at
    // the limits are fine when the sum fits, as max + min = -1 shows.
    const struct {
        int stored, delta, expected;
    } cases[] = {{5, 3, 8}, {max - 5, 10, max}, {max, max, max}, {min + 1, -5, min}, {min, -1, min}, {max, min, -1}};
    for (const auto& c : cases) {
        store->setInt("AvilableCoins", c.stored);
        EXPECT_EQ(store->addInt("AvilableCoins", c.delta), c.expected) << c.stored << " + " << c.delta;
        EXPECT_EQ(store->getInt("AvilableCoins"), c.expected);
    }
    // A missing key starts from the third argument: 40 + 2 = 42.
    EXPECT_EQ(store->addInt("Missing", 2, 40), 42);
}

TEST_F(StoreTest, UnusableLocationFallsBackToMemory) {
    // A regular file in place of the parent folder makes creating the store impossible whatever
    // the user's permissions.
    writeBytes(dir_ / "occupied", "a file where a directory should be");
    auto store = open(dir_ / "occupied" / "store.sqlite3");
    EXPECT_FALSE(store->isPersistent());
    EXPECT_FALSE(store->saving());
    ASSERT_EQ(warnings_.size(), 1u);
    store->setInt("Level", 2);
    EXPECT_EQ(store->getInt("Level"), 2);
    EXPECT_EQ(readBytes(dir_ / "occupied"), "a file where a directory should be");
}

using testing_support::EnvScope;

// One row of inputs and expected paths. The own value feeds all three LOBSHOT variables and xdg
// all three XDG ones; override is the folder given for a single run.
struct DirCase {
    const char* name;
    const char* own;
    const char* xdg;
    std::optional<fs::path> override;
    fs::path data, state, config, settings;
};

class DataPathsTest : public ::testing::TestWithParam<DirCase> {};

TEST_P(DataPathsTest, ResolvesInOrderOfPrecedence) {
    const DirCase& c = GetParam();
    // HOME is fixed as well, so the fallback paths do not depend on who runs the test.
    EnvScope env{{"HOME", "/home/p"},       {"LOBSHOT_DATA_DIR", c.own},   {"XDG_DATA_HOME", c.xdg},  {"LOBSHOT_STATE_DIR", c.own},
                 {"XDG_STATE_HOME", c.xdg}, {"LOBSHOT_CONFIG_DIR", c.own}, {"XDG_CONFIG_HOME", c.xdg}};
    EXPECT_EQ(DataPaths::dataDir(c.override), c.data);
    EXPECT_EQ(DataPaths::storeFile(c.override), c.data / "store.sqlite3");
    // State and config take no override, so a folder given for one run changes only the data and
    // settings paths.
    EXPECT_EQ(DataPaths::stateDir(), c.state);
    EXPECT_EQ(DataPaths::configDir(), c.config);
    EXPECT_EQ(DataPaths::settingsFile(c.override), c.settings);
}

// The data folder is taken from the override, then our own variable, then XDG, then HOME. For
// settings our own variable comes before the override, so the last case gives /cli for data but
// /own/settings.json. Our variables name the folder itself, while XDG ones get lobshot appended:
// /own stays /own, and /x becomes /x/lobshot.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataPathsTest,
    ::testing::Values(DirCase{"Home", nullptr, nullptr, std::nullopt, "/home/p/.local/share/lobshot", "/home/p/.local/state/lobshot",
                              "/home/p/.config/lobshot", "/home/p/.config/lobshot/settings.json"},
                      DirCase{"EmptyVariablesCountAsUnset", "", "", fs::path(), "/home/p/.local/share/lobshot",
                              "/home/p/.local/state/lobshot", "/home/p/.config/lobshot", "/home/p/.config/lobshot/settings.json"},
                      DirCase{"Xdg", nullptr, "/x", std::nullopt, "/x/lobshot", "/x/lobshot", "/x/lobshot", "/x/lobshot/settings.json"},
                      DirCase{"RelativeXdgIgnored", nullptr, "rel", std::nullopt, "/home/p/.local/share/lobshot",
                              "/home/p/.local/state/lobshot", "/home/p/.config/lobshot", "/home/p/.config/lobshot/settings.json"},
                      DirCase{"OwnVariableWins", "/own", "/x", std::nullopt, "/own", "/own", "/own", "/own/settings.json"},
                      // A run's own folder holds its settings too, unless our variable names another.
                      DirCase{"RunFolderOverXdg", nullptr, "/x", fs::path("/cli"), "/cli", "/x/lobshot", "/x/lobshot",
                              "/cli/settings.json"},
                      DirCase{"CommandLineWins", "/own", "/x", fs::path("/cli"), "/cli", "/own", "/own", "/own/settings.json"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
