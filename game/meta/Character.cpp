/*
 * Registers the struct's fields by name at static initialisation, with zero as the lowest price.
 */
#include "game/meta/Character.h"

#include "engine/content/FieldCodec.h"

[[maybe_unused]] static const auto characterFields =
    engine::registerStruct<Character>().field("name", &Character::name).field("price", &Character::price, engine::AtLeast<int>{0});
