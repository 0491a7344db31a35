#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"

namespace engine {

class Engine;
class GameObject;

// Tells the player once per run, in a small label near the top of the screen, that progress
// is not being saved (read-only or shared save, full disk). The store's own warning is the
// log line; this is the screen's.
class SaveNotice : public Subsystem {
public:
    static constexpr float kSeconds = 5.0f;
    static constexpr const char* kText = "Progress cannot be saved";

    explicit SaveNotice(Engine& engine) : engine_(engine) {}
    ~SaveNotice() override;
    SaveNotice(const SaveNotice&) = delete;
    SaveNotice& operator=(const SaveNotice&) = delete;

    void endFrame() override;
    // The notice while it is up, else nullptr.
    GameObject* shown() const;

private:
    void build();

    Engine& engine_;
    bool told_ = false;
    double hideAt_ = 0;
    Ref<GameObject> root_;
};

}  // namespace engine
