#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Stands the player's and the opponent's models on a court, each dressed by its ModifyOutfit.
// They are made when this wakes, so the court's own components find them from their start():
// `playerModel` and `opponentModel`, with the interface elements below for the court's player.
class LoadCharacters : public engine::Component {
public:
    engine::Ref<engine::Transform> playerPosition, opponentPosition;
    engine::Ref<engine::GameObject> comboLabel, comboNumberLabel, swipeLabel, shootTip, startPanel, gamePanel, scoreTexts, matchLabel;
    engine::Ref<engine::GameObject> cameraMovement;
    bool playerOnly = false;  // the opponent is part of the scene already

    engine::Ref<engine::GameObject> playerModel, opponentModel;

    void awake() override;

private:
    static engine::Ref<engine::GameObject> place(const char* model, const engine::Ref<engine::Transform>& at);
};
