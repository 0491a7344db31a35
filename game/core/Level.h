#pragma once
#include "engine/content/Prefab.h"

// One catalogue record. A record with N balls allows N + 1 throws.
struct Level {
    int id = 0;  // 0 marks an entry to skip
    int balls = 0;
    engine::Prefab levelPrefab;
};
