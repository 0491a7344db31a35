#pragma once
#include "game/presentation/CosmeticRandom.h"

// Interface effects: where sparkles drift and smoke puffs.
using EffectRandom = CosmeticRandom<0xf1a5e>;
