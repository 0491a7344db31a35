#pragma once
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/host/HostOptions.h"

namespace engine {
class Store;
}

namespace host {

// Saved keys a run starts from: the JSON object of --store (the shape --print-store prints), then
// each --set KEY=VALUE. VALUE is read as JSON when it is JSON (21, 0.5, "21"), else as a text.
using StoreSeed = std::vector<std::pair<std::string, nlohmann::json>>;

// Throws std::runtime_error naming the option, the file or the key, and the problem.
StoreSeed readStoreSeed(const HostOptions& options);
// Integers become ints, other numbers floats, texts strings, true/false the texts "true"/"false".
void applyStoreSeed(engine::Store& store, const StoreSeed& seed);

}  // namespace host
