#include "game/meta/ShopButton.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

LOBSHOT_REGISTER(ShopButton, "ShopButton").method("OpenShop", &ShopButton::OpenShop);

void ShopButton::OpenShop() {
    // A press during a slow-motion shot must not carry the slow clock into the shop.
    engine::Time::setTimeScale(1);
    engine().scenes().loadScene("Player shop");
}
