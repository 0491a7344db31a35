/*
 * Fills the settings from up to three layers: a defaults file, the user's file and environment
 * variables, later ones overriding earlier ones. The table in entries() joins a dotted path to a
 * reader that converts, checks and stores one field, and both files and variables go through it. A
 * file is applied whole or not at all, while variables are judged one by one. Problems are logged
 * and the values already in place stay, so a bad layer does not stop the next.
 */
#include "engine/platform/Settings.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/store/DataPaths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Returns the problem as text, or an empty string when the value is acceptable.
template <class T> using Check = std::function<std::string(const T&)>;

// Hides the field's type behind two functions, so settings of different types can share one table.
struct Entry {
    std::string path;  // "ads.android.banner"
    std::function<void(Settings&, const Json&, LoadContext&)> read;
    std::function<Json(const std::string&)> fromText;  // a variable's text as the file would say it
};

// Makes the error codes readable by name, and so has to run before the first file or variable is
// read. The loop counts from 0 to NotInitialized, so a code placed after that one would not be
// registered. The static makes it happen once per process, however many engines load settings.
void registerErrorNames() {
    static const bool done = [] {
        std::vector<std::pair<std::string, int>> names;
        for (int i = 0; i <= static_cast<int>(AdErrorCode::NotInitialized); ++i)
            names.emplace_back(adErrorCodeName(static_cast<AdErrorCode>(i)), i);
        registerEnum<AdErrorCode>(std::move(names));
        return true;
    }();
    (void)done;
}

std::string lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Unparseable text stays a string, so the field's own reader reports what it expected.
template <class T> Json textToJson(const std::string& text) {
    if constexpr (std::is_same_v<T, bool>) {
        const std::string t = lower(text);
        // The case of the text does not matter: "Yes" and "ON" both give true.
        if (t == "1" || t == "true" || t == "yes" || t == "on") return true;
        if (t == "0" || t == "false" || t == "no" || t == "off") return false;
        return text;
    } else if constexpr (std::is_integral_v<T> || std::is_floating_point_v<T>) {
        std::istringstream in(text);
        std::conditional_t<std::is_integral_v<T>, long long, double> v{};
        // The whole text must be used up, apart from spaces: " 42 " is a number, but "1.5" for an
        // integer field leaves ".5" unread and stays a string.
        if (in >> v && (in >> std::ws).eof()) return v;
        return text;
    } else if constexpr (std::is_same_v<T, std::vector<AdErrorCode>>) {
        Json list = Json::array();
        std::istringstream in(text);
        // Items are split at commas and trimmed, and empty ones are dropped: "A, ,B" gives two
        // items. Empty text gives an empty list, which lets a variable clear a list set by a file.
        for (std::string item; std::getline(in, item, ',');) {
            item.erase(0, item.find_first_not_of(" \t"));
            item.erase(item.find_last_not_of(" \t") + 1);
            if (!item.empty()) list.push_back(item);
        }
        return list;
    } else {
        return text;
    }
}

// Builds the table row for a field of type T; get returns a reference to that field in the
// Settings it is given. Both functions are captured by copy, because the row outlives this call.
template <class T, class Get> Entry entry(std::string path, Get get, Check<T> check = {}) {
    return {std::move(path),
            [get, check](Settings& s, const Json& j, LoadContext& ctx) {
                // Read into a local first, so the field is assigned only after the reading and the
                // check.
                T value{};
                readField(value, j, ctx);
                if (check)
                    if (std::string problem = check(value); !problem.empty()) ctx.fail(problem);
                get(s) = std::move(value);
            },
            &textToJson<T>};
}

template <class T> Check<T> atLeast(T lo) {
    // The bound itself is accepted. Written as "v >= lo" so that a NaN, which fails every such
    // comparison, is refused too.
    return [lo](const T& v) { return v >= lo ? std::string() : "must be at least " + std::to_string(lo); };
}

Check<float> between(float lo, float hi) {
    // Both ends are allowed, so 0 and 1 are valid for a rate between 0 and 1.
    return [lo, hi](const float& v) {
        return v >= lo && v <= hi ? std::string() : "must be between " + std::to_string(lo) + " and " + std::to_string(hi);
    };
}

// Adds one row for each unit of a set. The prefix brings its own final dot, and two member
// pointers find the field: "ads.android." with "mrec" writes to s.androidUnits.mrec.
void addUnits(std::vector<Entry>& out, const std::string& prefix, Settings::AdUnits Settings::*set) {
    using U = Settings::AdUnits;
    for (const auto& unit :
         std::initializer_list<std::pair<const char*, std::string U::*>>{{"banner", &U::banner},
                                                                         {"interstitial", &U::interstitial},
                                                                         {"rewarded", &U::rewarded},
                                                                         {"rewardedInterstitial", &U::rewardedInterstitial},
                                                                         {"mrec", &U::mrec}}) {
        const auto member = unit.second;
        out.push_back(entry<std::string>(prefix + unit.first, [set, member](Settings& s) -> std::string& { return (s.*set).*member; }));
    }
}

const std::vector<Entry>& entries() {
    // Built on first use and not changed afterwards, so pointers to its rows stay valid. A new
    // setting needs a row here to be reachable from files and variables; its variable name follows
    // from the path.
    static const std::vector<Entry> all = [] {
        using H = Settings::HouseAds;
        std::vector<Entry> e;
        e.push_back(entry<std::string>(
            "ads.sdkKey", [](Settings & s) -> auto& { return s.adsSdkKey; }));
        e.push_back(entry<std::string>(
            "ads.unitSet", [](Settings & s) -> auto& { return s.adUnitSet; },
            [](const std::string& v) { return v == "android" || v == "ios" ? "" : "must be \"android\" or \"ios\""; }));
        addUnits(e, "ads.android.", &Settings::androidUnits);
        addUnits(e, "ads.ios.", &Settings::iosUnits);
        e.push_back(entry<std::string>(
            "timeEndpoint", [](Settings & s) -> auto& { return s.timeEndpoint; },
            [](const std::string& v) { return v.empty() || v.rfind("https://", 0) == 0 ? "" : "must be an https:// address"; }));
        e.push_back(entry<std::string>(
            "timeAuthority", [](Settings & s) -> auto& { return s.timeAuthority; }));
        e.push_back(entry<std::string>(
            "storeLink", [](Settings & s) -> auto& { return s.storeLink; }));
        e.push_back(entry<bool>(
            "analytics", [](Settings & s) -> auto& { return s.analytics; }));
        // Turns a pointer to a float member of HouseAds into the accessor that entry() expects.
        auto house = [](float H::*m) { return [m](Settings& s) -> float& { return s.houseAds.*m; }; };
        e.push_back(entry<float>("houseAds.fillDelaySeconds", house(&H::fillDelaySeconds), atLeast(0.0f)));
        e.push_back(entry<float>("houseAds.fillRate", house(&H::fillRate), between(0.0f, 1.0f)));
        e.push_back(entry<std::vector<AdErrorCode>>(
            "houseAds.loadErrors", [](Settings & s) -> auto& { return s.houseAds.loadErrors; }));
        e.push_back(entry<std::vector<AdErrorCode>>(
            "houseAds.displayErrors", [](Settings & s) -> auto& { return s.houseAds.displayErrors; }));
        e.push_back(entry<float>("houseAds.videoSeconds", house(&H::videoSeconds), atLeast(0.0f)));
        e.push_back(entry<float>("houseAds.interstitialCloseDelaySeconds", house(&H::interstitialCloseDelaySeconds), atLeast(0.0f)));
        e.push_back(entry<int>(
            "window.width", [](Settings & s) -> auto& { return s.windowWidth; }, atLeast(1)));
        e.push_back(entry<int>(
            "window.height", [](Settings & s) -> auto& { return s.windowHeight; }, atLeast(1)));
        return e;
    }();
    return all;
}

// Needs the full path; a group such as "houseAds" has no row of its own and gives null.
const Entry* findEntry(const std::string& path) {
    for (const auto& e : entries())
        if (e.path == path) return &e;
    return nullptr;
}

// True when some row lies below this path. The dot is checked as well, so "ads.android" is a group
// but "ads.and" is not.
bool isGroup(const std::string& path) {
    for (const auto& e : entries())
        if (e.path.size() > path.size() && e.path.compare(0, path.size(), path) == 0 && e.path[path.size()] == '.') return true;
    return false;
}

// "houseAds.fillRate" -> "LOBSHOT_HOUSE_ADS_FILL_RATE".
std::string envName(const std::string& path) {
    std::string out = "LOBSHOT_";
    for (std::size_t i = 0; i < path.size(); ++i) {
        const char c = path[i];
        if (c == '.') {
            out += '_';
        } else if (std::isupper(static_cast<unsigned char>(c))) {
            // A capital starts a new word, except right after a dot, where the underscore has
            // already been written.
            if (i > 0 && path[i - 1] != '.') out += '_';
            out += c;
        } else {
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    return out;
}

// Walks the file's objects down to the rows of the table. For {"houseAds": {"fillRate": 0.5}} the
// first call finds a group and calls itself with the prefix "houseAds", and the second finds the
// row "houseAds.fillRate". A name that is neither row nor group is an error, so a misspelt setting
// is reported and not passed over.
void applyObject(Settings& s, const Json& j, LoadContext& ctx, const std::string& prefix) {
    if (!j.is_object()) ctx.fail("expected an object, found " + jsonTypeName(j));
    for (auto it = j.begin(); it != j.end(); ++it) {
        // Lives for one turn of the loop, so the key belongs to the context just while its value
        // is read.
        LoadContext::Scope scope(ctx, it.key());
        const std::string path = prefix.empty() ? it.key() : prefix + "." + it.key();
        if (const Entry* e = findEntry(path)) {
            e->read(s, it.value(), ctx);
        } else if (isGroup(path)) {
            applyObject(s, it.value(), ctx, path);
        } else {
            ctx.fail("unknown field");
        }
    }
}

}  // namespace

Settings::Settings(Engine& engine)
    : Settings(engine, {engine.contentDir() / "settings.json", userFile(engine),
                        [](const char* name) -> const char* { return std::getenv(name); }}) {}

// Takes the layers from the caller, so settings can be loaded without the standard files or the
// real environment.
Settings::Settings(Engine& engine, const Sources& sources) { load(engine, sources); }

Settings& Settings::current() { return Engine::current().system<Settings>(); }

namespace {
// An empty type that serves as the key of the slot, keeping it apart from other paths stored in
// the engine's statics.
struct UserFileTag {};
std::filesystem::path& userFileSlot(Engine& engine) {
    return engine.statics().slot<UserFileTag, std::filesystem::path>([] { return DataPaths::settingsFile(); });
}
}  // namespace

// Call this before the engine's Settings are constructed: the path is read at that moment, and a
// later change does not load them again.
void Settings::setUserFile(Engine& engine, std::filesystem::path file) { userFileSlot(engine) = std::move(file); }

std::filesystem::path Settings::userFile(Engine& engine) { return userFileSlot(engine); }

// The order sets the precedence: a variable beats the user's file, which beats the defaults. An
// empty path or lookup function leaves its layer out.
void Settings::load(Engine& engine, const Sources& sources) {
    registerErrorNames();
    if (!sources.defaults.empty()) applyFile(engine, sources.defaults);
    if (!sources.user.empty()) applyFile(engine, sources.user);
    if (sources.env) applyEnvironment(engine, sources.env);
}

// Returns false if the file was there but was refused, in which case the settings are as they were
// before the call.
bool Settings::applyFile(Engine& engine, const fs::path& file) {
    std::error_code ec;
    const auto status = fs::status(file, ec);
    if (!fs::exists(status)) return true;  // every layer is optional
    // A folder reads as nothing and a pipe would wait for a writer.
    if (!fs::is_regular_file(status)) {
        engine.log().error(file.string() + ": is not a plain file; using the defaults");
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine.log().error(file.string() + ": cannot be read; using the defaults");
        return false;
    }
    Json doc;
    std::string lastKey;
    try {
        // Remembers the latest key, because a number that is out of range is reported without a
        // byte position. For {"fillRate": 1e999} the log then says "fillRate: a number out of
        // range". Returning true keeps each parsed value.
        doc = Json::parse(in, [&lastKey](int, Json::parse_event_t event, Json& parsed) {
            if (event == Json::parse_event_t::key) lastKey = parsed.get<std::string>();
            return true;
        });
    } catch (const Json::exception& e) {
        // The parser's own message may quote the text it read, which may hold the key; say
        // where instead.
        const auto* parse = dynamic_cast<const Json::parse_error*>(&e);
        const std::string where = parse ? "not valid JSON (at byte " + std::to_string(parse->byte) + ")"
                                        : (lastKey.empty() ? "" : lastKey + ": ") + "a number out of range";
        engine.log().error(file.string() + ": " + where + "; using the defaults");
        return false;
    }
    // Work on a copy: if the tenth field is bad, the nine before it are dropped with it. Fields
    // the file does not mention keep the value from the layer below.
    Settings next = *this;
    LoadContext ctx(engine.content(), file.string());
    try {
        applyObject(next, doc, ctx, "");
    } catch (const ContentError& e) {
        engine.log().error(std::string(e.what()) + "; using the defaults");
        return false;
    }
    *this = std::move(next);
    return true;
}

void Settings::applyEnvironment(Engine& engine, const EnvLookup& env) {
    for (const auto& e : entries()) {
        const std::string name = envName(e.path);
        const char* text = env(name.c_str());
        // A variable that is set but empty is not skipped; its empty text goes on to the reader.
        if (!text) continue;
        // A fresh copy for each variable, so a bad one is ignored alone and those applied before
        // it remain.
        Settings next = *this;
        LoadContext ctx(engine.content(), name);
        try {
            e.read(next, e.fromText(text), ctx);
            *this = std::move(next);
        } catch (const ContentError& err) {
            engine.log().error(std::string(err.what()) + "; ignored");
        }
    }
}

}  // namespace engine
