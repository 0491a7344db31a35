/*
 * Registers the title's name and colour as named fields, from a lambda run during static
 * initialisation.
 */
#include "game/modes/tournament/TournamentTitle.h"

#include "engine/content/FieldCodec.h"

namespace {
[[maybe_unused]] const bool registered = [] {
    engine::registerStruct<TournamentTitle>().field("name", &TournamentTitle::name).field("textColor", &TournamentTitle::textColor);
    return true;
}();
}  // namespace
