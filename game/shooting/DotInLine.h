#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SetLineXTargetMaterials;

// One dot of the aim arc: tells the line when it starts or stops touching a target.
class DotInLine : public engine::Component {
public:
    int index = 0;
    engine::Ref<SetLineXTargetMaterials> setLineXTargetMaterials;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};
