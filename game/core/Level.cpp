/*
 * Registers how a catalogue record is read from JSON, with zero as the lower bound for its ball
 * count.
 */
#include "game/core/Level.h"

#include "engine/content/FieldCodec.h"

[[maybe_unused]] static const auto levelFields = engine::registerStruct<Level>()
                                                     .field("id", &Level::id)
                                                     .field("balls", &Level::balls, engine::AtLeast<int>{0})
                                                     .field("levelPrefab", &Level::levelPrefab);
