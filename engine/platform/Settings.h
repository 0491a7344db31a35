#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/platform/AdsSdk.h"

namespace engine {

class Engine;

// What must not be built into code or content: the ad SDK key and unit ids, addresses, switches
// and the house-ad behaviour. Layers, later ones winning: content/settings.json, the user's
// settings.json in the config folder, then LOBSHOT_* environment variables named after the field
// path in upper snake case ("ads.sdkKey" -> LOBSHOT_ADS_SDK_KEY). A bad layer is reported once,
// naming the file (or variable) and field, and ignored as a whole. The SDK key is never logged.
class Settings : public Subsystem {
public:
    struct AdUnits {
        std::string banner, interstitial, rewarded, rewardedInterstitial, mrec;
    };
    struct HouseAds {
        float fillDelaySeconds = 1.5f;
        float fillRate = 1.0f;                   // share of loads that fill, 0..1
        std::vector<AdErrorCode> loadErrors;     // the next loads fail with these, in order
        std::vector<AdErrorCode> displayErrors;  // the next shows fail with these, in order
        float videoSeconds = 15.0f;              // a rewarded video pays when watched this long
        float interstitialCloseDelaySeconds = 5.0f;
    };
    // Returns the variable's value or null, like getenv.
    using EnvLookup = std::function<const char*(const char*)>;
    struct Sources {
        std::filesystem::path defaults;  // content/settings.json
        std::filesystem::path user;      // <config dir>/settings.json
        EnvLookup env;
    };

    Settings() = default;  // built-in defaults only
    // Loads the standard sources; made by engine.system<Settings>().
    explicit Settings(Engine& engine);
    Settings(Engine& engine, const Sources& sources);

    // The running engine's settings.
    static Settings& current();
    // The user's layer of this engine's settings (DataPaths::settingsFile unless set). A run given
    // its own data folder sets it before the settings are first read.
    static void setUserFile(Engine& engine, std::filesystem::path file);
    static std::filesystem::path userFile(Engine& engine);

    // The unit ids of the set in use (adUnitSet).
    const AdUnits& adUnits() const { return adUnitSet == "ios" ? iosUnits : androidUnits; }

    std::string adsSdkKey;
    std::string adUnitSet = "android";  // "android" or "ios"
    AdUnits androidUnits, iosUnits;
    std::string timeEndpoint;   // https base address; the daily reward adds its path; empty: device clock
    std::string timeAuthority;  // PEM file trusted for the time server instead of the system's authorities
    std::string storeLink;      // the "more games" address
    bool analytics = true;
    HouseAds houseAds;
    int windowWidth = 540, windowHeight = 960;

private:
    void load(Engine& engine, const Sources& sources);
    bool applyFile(Engine& engine, const std::filesystem::path& file);
    void applyEnvironment(Engine& engine, const EnvLookup& env);
};

}  // namespace engine
