#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

// The key icons at the top of the screen: each collected key lights the next one; a full holder
// makes the locker room due.
class KeyHolderManager : public engine::Component {
public:
    std::string ActiveedKeySprite;
    std::string DisabledKeySprite;
    std::vector<bool> isKeyActive;
    std::vector<engine::Ref<engine::GameObject>> Keys;
    engine::Ref<engine::GameObject> ConffitteUI;
    LOBSHOT_STATIC(engine::Ref<KeyHolderManager>, inst)

    void awake() override;
    void start() override;
    void onDestroy() override;

    void ActivateKey();
    // Lights the next of `capacity` saved keys (a full holder makes the locker room due); the
    // index lit, or -1 when the holder was already full.
    static int StoreKey(std::size_t capacity);
    void ToLockerScene();
    void ResetKeys();
    void DoScaleAnimation(float endValue, float duration, float delay);

private:
    void setIcon(std::size_t index, bool lit);
};
