/*
 * Makes the character models from resources as the component wakes and keeps references to them
 * for the court's components. awake() first checks that both prefabs exist, then place() puts each
 * model at its marker's position and rotation. The interface references are only carried here, not
 * used.
 */
#include "game/meta/LoadCharacters.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/meta/Resources.h"

LOBSHOT_REGISTER(LoadCharacters, "LoadCharacters")
    .field("playerPosition", &LoadCharacters::playerPosition)
    .field("opponentPosition", &LoadCharacters::opponentPosition)
    .field("comboLabel", &LoadCharacters::comboLabel)
    .field("comboNumberLabel", &LoadCharacters::comboNumberLabel)
    .field("swipeLabel", &LoadCharacters::swipeLabel)
    .field("shootTip", &LoadCharacters::shootTip)
    .field("startPanel", &LoadCharacters::startPanel)
    .field("gamePanel", &LoadCharacters::gamePanel)
    .field("scoreTexts", &LoadCharacters::scoreTexts)
    .field("matchLabel", &LoadCharacters::matchLabel)
    .field("cameraMovement", &LoadCharacters::cameraMovement)
    .field("playerOnly", &LoadCharacters::playerOnly);

void LoadCharacters::awake() {
    // Both prefabs are required even with playerOnly set; if either is absent no model is made and
    // both model references stay unset.
    if (!Resources::exists(Resources::kPlayerModel) || !Resources::exists(Resources::kOpponentModel)) {
        engine::Debug::logWarning("No player/opponent prefab in resources");
        return;
    }
    playerModel = place(Resources::kPlayerModel, playerPosition);
    if (!playerOnly) opponentModel = place(Resources::kOpponentModel, opponentPosition);
}

engine::Ref<engine::GameObject> LoadCharacters::place(const char* model, const engine::Ref<engine::Transform>& at) {
    // An unset marker is allowed: the model then goes to the origin with a fixed default rotation.
    const engine::Vec3 position = at ? at->position() : engine::Vec3(0);
    const engine::Quat rotation = at ? at->rotation() : engine::Quat(1, 0, 0, 0);
    return engine::Ref<engine::GameObject>(Resources::instantiate(model, position, rotation));
}
