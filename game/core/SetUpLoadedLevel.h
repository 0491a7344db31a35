#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

// Sets up a multi-coloured level: balls and goal baskets in matching colours.
class SetUpLoadedLevel : public engine::Component {
public:
    bool MultiColoredLevel = false;
    int NumberofColoredMat = 0;
    int MaxLevelInLevel = 2;  // colours in use, 2 or 3
    std::vector<engine::MaterialPtr> ColoredMaterials;
    std::vector<engine::Ref<engine::GameObject>> GoalBaskets;
    std::vector<engine::Ref<engine::GameObject>> BallsUsed;  // the colour sequence of the balls
    std::vector<std::string> DestroyedTags;
    bool IsBallFlags = false;
    std::vector<engine::Mesh> MeshBallFlags;
    int usedBallInMulticoloredLevels = 0;
    int usedMaterialsColorInMulticoloredLevels = 0;
    int usedFlagsInMulticoloredLevels = 0;
    bool firstBallIn = false;
    bool secondBallIn = false;
    bool thiredBallIn = false;
    LOBSHOT_STATIC(engine::Ref<SetUpLoadedLevel>, inst)

    void awake() override;

    void IncreaseUsedBall();

    // The level being played is multi-coloured: its marker object is there and its set-up says so.
    static SetUpLoadedLevel* active();
};
