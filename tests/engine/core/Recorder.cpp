/*
 * Ties field names to Recorder's members, so content files can set them and clones copy them.
 */
#include "tests/engine/core/Recorder.h"

LOBSHOT_REGISTER(testing_support::Recorder, "Tests.Recorder")
    .field("value", &testing_support::Recorder::value)
    .field("logUpdates", &testing_support::Recorder::logUpdates)
    .field("other", &testing_support::Recorder::other)
    .field("peer", &testing_support::Recorder::peer);
