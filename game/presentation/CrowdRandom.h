#pragma once
#include "game/presentation/CosmeticRandom.h"

// How spectators dress, fidget and which emoji pops.
using CrowdRandom = CosmeticRandom<0x5eed>;
