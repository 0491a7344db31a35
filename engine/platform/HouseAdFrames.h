#pragma once
#include <memory>

#include "engine/core/Subsystem.h"

namespace engine {

class Engine;
class HouseAdNetwork;

// Steps the house-ad network once a frame in unscaled time, so its events arrive from the
// frame loop and tests can step it frame by frame.
class HouseAdFrames : public Subsystem {
public:
    explicit HouseAdFrames(Engine& engine) : engine_(engine) {}
    void drive(const std::shared_ptr<HouseAdNetwork>& network) { network_ = network; }
    void afterUpdate() override;

private:
    Engine& engine_;
    std::weak_ptr<HouseAdNetwork> network_;
};

}  // namespace engine
