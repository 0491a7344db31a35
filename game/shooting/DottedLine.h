#pragma once
#include <vector>

#include "engine/content/Prefab.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "game/shooting/DotPark.h"

class NewBallController2;

// The aim arc shown as a fixed row of dots (the children of dotsParent) that follow the points
// of the controller's line. A dot touching a target cuts the line there and shows its marker.
// Given a `dot` template, the line borrows `dots` of them from the DotPark instead, kept from
// level to level.
class DottedLine : public engine::Component {
public:
    engine::Ref<engine::GameObject> dotsParent;
    engine::Prefab dot;
    int dots = 0;
    std::vector<engine::Ref<engine::GameObject>> createdDots;
    std::vector<engine::MaterialPtr> mats;
    std::vector<engine::Vec3> newPos;
    bool isHittingObject = false;

private:
    int length = 31;

public:
    LOBSHOT_STATIC(engine::Ref<DottedLine>, inst)

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void start() override;

    void getpositionsLine(NewBallController2& newBallController);
    void InstantiateDottedLine(const std::vector<engine::Vec3>& positions);
    void SetVisable();
    void SetInvisable();
    void SetInvisableAfter(int index);
    void SetGreenXTarget(engine::GameObject& dot_x);
    void DisableXTargets();
    void SetNormalMaterial();
    void SetNormalSize();

    // The scale a shown dot has: the ball manager's normalSize.
    static engine::Vec3 NormalSize();
    // The targets a dot cuts the line at.
    static bool IsTargetTag(std::string_view tag);

private:
    void HideDot(engine::GameObject& dot);
    void HideMarkers(const char* errorTag);

    DotPark::Row* row_ = nullptr;
};
