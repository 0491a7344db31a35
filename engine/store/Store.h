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
// the disk, every write committed at once.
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

    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    int getInt(std::string_view key, int def = 0) const;
    float getFloat(std::string_view key, float def = 0.0f) const;
    std::string getString(std::string_view key, std::string_view def = "") const;

    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();
    void flush();

    // Sorted by key.
    std::vector<Entry> entries() const;
    nlohmann::json toJson() const;

    // False for memory stores, including the fallback when the file could not be used.
    bool isPersistent() const { return db_ != nullptr; }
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
    OpenResult checkLayout();
    bool prepareStatements();
    void loadRows();
    bool moveAside(const std::filesystem::path& file);

    const Value* find(std::string_view key) const;
    void set(std::string_view key, Value value);
    // Runs a prepared write; reports a failure once per kind of error.
    void run(sqlite3_stmt* stmt, std::string_view what);
    void warnOnce(int code, const std::string& text);

    Warn warn_;
    std::filesystem::path file_;
    Cache cache_;
    std::set<int> warned_;
    // Declared after db_ so they are finalized before the connection closes.
    Db db_;
    Stmt upsert_;
    Stmt remove_;
    Stmt removeAll_;
};

}  // namespace engine
