/*
 * Collects the saved keys a run starts from and writes them to the store in two separate steps.
 * readStoreSeed gathers them from the JSON file and then the --set options, passing each through
 * add, which throws on a value the store cannot hold. applyStoreSeed then relies on those checks
 * and only picks the setter by type.
 */
#include "app/host/StoreSeed.h"

#include <fstream>
#include <limits>
#include <stdexcept>

#include "engine/store/Store.h"

namespace host {
namespace {

// The store keeps ints, floats and strings: anything else is refused before the run.
void add(StoreSeed& out, const std::string& where, const std::string& key, const nlohmann::json& value) {
    if (key.empty()) throw std::runtime_error(where + ": a key needs a name");
    if (value.is_number_integer()) {
        // Read wider than int so the range can be tested before anything is cut: 2147483648 is
        // refused here.
        const auto v = value.get<long long>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            throw std::runtime_error(where + ": '" + key + "' is out of the range of a saved whole number");
    } else if (!value.is_number() && !value.is_string() && !value.is_boolean()) {
        throw std::runtime_error(where + ": '" + key + "' must be a number, a text, true or false");
    }
    out.emplace_back(key, value);
}

}  // namespace

StoreSeed readStoreSeed(const HostOptions& o) {
    StoreSeed seed;
    if (o.storeFile) {
        const std::string where = "--store " + o.storeFile->string();
        std::ifstream in(*o.storeFile);
        if (!in) throw std::runtime_error(where + ": cannot be read");
        nlohmann::json doc;
        try {
            doc = nlohmann::json::parse(in);
        } catch (const std::exception& e) {
            throw std::runtime_error(where + ": not JSON: " + e.what());
        }
        if (!doc.is_object()) throw std::runtime_error(where + ": must be one object of keys and values");
        for (const auto& [key, value] : doc.items()) add(seed, where, key, value);
    }
    // These come after the file's keys and the list keeps its order, so a --set wins over the file
    // for the same key.
    for (const auto& pair : o.setKeys) {
        // Splits at the first equals sign, so K=a=b gives key K and text a=b.
        const auto eq = pair.find('=');
        if (eq == std::string::npos) throw std::runtime_error("--set " + pair + ": expected KEY=VALUE");
        const std::string text = pair.substr(eq + 1);
        // Parsing without exceptions marks a bad text as discarded. An empty VALUE ends up as an
        // empty text, while null or a list is valid JSON and is refused by add.
        nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
        if (value.is_discarded()) value = text;  // a bare word is a text
        add(seed, "--set " + pair, pair.substr(0, eq), value);
    }
    return seed;
}

void applyStoreSeed(engine::Store& store, const StoreSeed& seed) {
    auto batch = store.batch();
    for (const auto& [key, value] : seed) {
        // Integers must be tested first, as is_number is true for them too and would save them as
        // floats.
        if (value.is_number_integer()) store.setInt(key, value.get<int>());
        else if (value.is_number()) store.setFloat(key, value.get<float>());
        else if (value.is_boolean()) store.setString(key, value.get<bool>() ? "true" : "false");  // as the game saves switches
        else store.setString(key, value.get<std::string>());
    }
}

}  // namespace host
