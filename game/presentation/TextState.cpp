/*
 * Registers the struct's fields during static initialisation; the constant exists to carry that
 * call.
 */
#include "game/presentation/TextState.h"

#include "engine/content/FieldCodec.h"

static const bool kTextStateRegistered = [] {
    engine::registerStruct<TextState>().field("texts", &TextState::texts).field("color", &TextState::color).field("min", &TextState::min);
    return true;
}();
