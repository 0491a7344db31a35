/*
 * Translates ad error codes to text and back through one shared table, so the two directions can't
 * drift apart.
 */
#include "engine/platform/AdsSdk.h"

#include <array>
#include <utility>

namespace engine {
namespace {
// A new code needs a row here and a larger array size.
constexpr std::array<std::pair<AdErrorCode, const char*>, 11> kNames{{
    {AdErrorCode::Unspecified, "Unspecified"},
    {AdErrorCode::NoFill, "NoFill"},
    {AdErrorCode::AdLoadFailed, "AdLoadFailed"},
    {AdErrorCode::AdDisplayFailed, "AdDisplayFailed"},
    {AdErrorCode::NetworkError, "NetworkError"},
    {AdErrorCode::NetworkTimeout, "NetworkTimeout"},
    {AdErrorCode::NoNetwork, "NoNetwork"},
    {AdErrorCode::FullscreenAdAlreadyShowing, "FullscreenAdAlreadyShowing"},
    {AdErrorCode::FullscreenAdNotReady, "FullscreenAdNotReady"},
    {AdErrorCode::InvalidAdUnitId, "InvalidAdUnitId"},
    {AdErrorCode::NotInitialized, "NotInitialized"},
}};
}  // namespace

const char* adErrorCodeName(AdErrorCode code) {
    for (const auto& [c, n] : kNames)
        if (c == code) return n;
    // A value without a row reads as Unspecified, so the result is never null.
    return "Unspecified";
}

// The match is exact, including case; on failure out keeps its old value.
bool parseAdErrorCode(std::string_view name, AdErrorCode& out) {
    for (const auto& [c, n] : kNames)
        if (name == n) {
            out = c;
            return true;
        }
    return false;
}

}  // namespace engine
