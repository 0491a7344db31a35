/*
 * Reads outfits from content files and keeps each one that was read in a map by name, so later
 * requests are answered from memory. Load gives out copies, which a caller may change without
 * touching the kept one. Count finds how many numbered files there are, and OpponentName uses that
 * to bring any number into range.
 */
#include "game/meta/Outfit.h"

#include <unordered_map>

#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/meta/Resources.h"

// The name is not among the fields, because Load fills it in from the name it was asked for.
[[maybe_unused]] static const auto outfitFields = engine::registerStruct<Outfit>()
                                                      .field("hatType", &Outfit::hatType, engine::AtLeast<int>{-1})
                                                      .field("glasses", &Outfit::glasses)
                                                      .field("female", &Outfit::female)
                                                      .field("hairType", &Outfit::hairType, engine::AtLeast<int>{-1})
                                                      .field("skin", &Outfit::skin)
                                                      .field("hatMat", &Outfit::hatMat)
                                                      .field("shirt", &Outfit::shirt)
                                                      .field("pants", &Outfit::pants)
                                                      .field("shoes", &Outfit::shoes)
                                                      .field("racket", &Outfit::racket)
                                                      .field("hair", &Outfit::hair);

namespace {
// Read once a run: every level change dresses its characters again. Their materials are shared
// assets anyway (a renderer copies one before changing it).
using OutfitsByName = std::unordered_map<std::string, Outfit>;
LOBSHOT_STATIC(OutfitsByName, readOutfits)
}  // namespace

bool Outfit::Exists(const std::string& name) { return Resources::exists(name); }

std::optional<Outfit> Outfit::Load(const std::string& name) {
    auto& known = readOutfits();
    if (const auto it = known.find(name); it != known.end()) return it->second;
    // A missing name is not remembered, so it is looked up again at the next request.
    if (!Exists(name)) return std::nullopt;
    auto& loader = engine::Engine::current().content();
    const std::string file = Resources::path(name);
    try {
        engine::LoadContext ctx(loader, file);
        Outfit o;
        engine::readField(o, loader.document(file), ctx);
        o.name = name;
        // Reached only after the whole file was read, so an outfit that failed halfway never gets
        // into the map.
        known.emplace(name, o);
        return o;
    } catch (const engine::ContentError& e) {
        engine::Debug::logError(e.what());
        return std::nullopt;
    }
}

int Outfit::Count(const std::string& prefix) {
    // Numbers must run from 0 without a gap: with files 0, 1 and 3 the count is 2.
    int n = 0;
    while (Exists(prefix + std::to_string(n))) ++n;
    return n;
}

std::string Outfit::OpponentName(int number) {
    const int count = Count("Outfit_");
    // With no looks the remainder below would divide by zero; the name returned here simply fails
    // to load.
    if (count == 0) return "Outfit_" + std::to_string(number);
    // Adding count before the second remainder handles negative numbers. With 5 looks, 7 gives 2,
    // and -1 gives -1, then 4.
    return "Outfit_" + std::to_string(((number % count) + count) % count);
}
