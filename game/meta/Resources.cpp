/*
 * Looks up and builds content by name, with Resources::path turning the name into a file path for
 * both.
 */
#include "game/meta/Resources.h"

#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

bool Resources::exists(const std::string& name) { return engine::Engine::current().content().templateExists(path(name)); }

engine::GameObject* Resources::instantiate(const std::string& name, const engine::Vec3& position, const engine::Quat& rotation,
                                           engine::Transform* parent) {
    try {
        return &engine::Engine::current().instantiate(engine::Prefab{path(name)}, position, rotation, parent);
    } catch (const engine::ContentError& e) {
        // Only content errors become nullptr, so callers have to test the result, as the shop does
        // when it builds its row.
        engine::Debug::logError(e.what());
        return nullptr;
    }
}
