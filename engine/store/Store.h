#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Persistent key-value store: one SQLite file, every row cached in memory so reads never hit
// the disk, every change committed at once (or, inside a Batch, with the others of its batch).
// A write that cannot be committed stays pending and is retried with the next write, at flush()
// and when the store closes, so the file only ever holds a state that was true at one moment.
// One running copy owns the file; another copy opening it reads it and saves nothing.
class Store {
public:
    // Stored in the `type` column; the numbers are part of the file format.
    enum class Type { Int = 1, Float = 2, Text = 3 };
    using Value = std::variant<int, float, std::string>;
    using Warn = std::function<void(const std::string&)>;

    struct Entry {
        std::string key;
        Type type;
        Value value;
    };

    // ":memory:" or an empty path gives a store that lives only as long as the object.
    static std::unique_ptr<Store> open(const std::filesystem::path& file, Warn warn = {});

    ~Store();  // NOLINT(bugprone-exception-escape): see the definition
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Writes made while a Batch lives reach the file in one commit when the outermost one ends.
    class Batch {
    public:
        explicit Batch(Store& store) : store_(&store) { ++store_->batchDepth_; }
        ~Batch() { store_->endBatch(); }  // NOLINT(bugprone-exception-escape): as ~Store
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Store* store_;
    };
    [[nodiscard]] Batch batch() { return Batch(*this); }

    int getInt(std::string_view key, int def = 0) const;
    float getFloat(std::string_view key, float def = 0.0f) const;
    std::string getString(std::string_view key, std::string_view def = "") const;

    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    // Read-modify-write of a counter that stops at the int limits instead of wrapping.
    int addInt(std::string_view key, int delta, int def = 0);

    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();
    void flush();

    // Sorted by key.
    std::vector<Entry> entries() const;
    nlohmann::json toJson() const;

    // False for memory stores, including the fallback when the file could not be used and a
    // file opened read-only.
    bool isPersistent() const { return db_ != nullptr; }
    // False while changes do not reach the disk: a read-only or shared file, a memory fallback,
    // or writes failing (disk full) until a retry gets through.
    bool saving() const { return !readOnly_ && pending_.empty() && !pendingWipe_; }
    // Why saving() is false, for the log and the screen; empty while saving.
    const std::string& notSavingReason() const { return notSaving_; }
    const std::filesystem::path& file() const { return file_; }

private:
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StmtFinalizer {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using Db = std::unique_ptr<sqlite3, DbCloser>;
    using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Cache = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

    enum class OpenResult { Ok, NotAStore, Unavailable };

    explicit Store(Warn warn);

    OpenResult attach(const std::filesystem::path& file);
    OpenResult checkLayout(bool writable);
    bool prepareStatements();
    void loadRows();
    bool moveAside(const std::filesystem::path& file);
    // Reads what it can of a file this copy may not write, then keeps the values in memory only.
    bool attachReadOnly(const std::filesystem::path& file, const std::string& why);
    bool readOnlyCopy(const std::filesystem::path& file);
    bool openConnection(const std::string& name, int flags);
    void markReadOnly(const std::string& why);
    bool lockFile(const std::filesystem::path& file);

    const Value* find(std::string_view key) const;
    void set(std::string_view key, Value value);
    void touch(std::string_view key);
    void endBatch();
    // Writes every pending change in one transaction; on failure all of them stay pending.
    bool commit();
    bool writePending();
    bool step(sqlite3_stmt* stmt);
    void checkpoint();
    void warnOnce(int code, const std::string& text);

    Warn warn_;
    std::filesystem::path file_;
    Cache cache_;
    std::set<int> warned_;
    // Keys changed but not yet committed (a key missing from the cache is a deletion).
    std::vector<std::string> pending_;
    bool pendingWipe_ = false;
    int batchDepth_ = 0;
    bool flushWanted_ = false;
    bool readOnly_ = false;
    std::string notSaving_;
    // Held for the store's life: a second running copy finds it taken.
    int lockFd_ = -1;
    // Declared after db_ so they are finalized before the connection closes.
    Db db_;
    Stmt upsert_;
    Stmt remove_;
    Stmt removeAll_;
    Stmt begin_;
    Stmt commit_;
    Stmt rollback_;
};

}  // namespace engine
