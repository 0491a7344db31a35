#pragma once
#include "engine/core/Component.h"

// Marks an object of a zombie level; it has no behaviour of its own.
class CollideWithZombies : public engine::Component {};
