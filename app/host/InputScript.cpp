/*
 * Reads a script of one JSON event per line and plays it into the engine's input. A script is read
 * twice: once in full to check it, then again one event ahead of play, so a long recording is not
 * held in memory. Timed scripts go through feed, which plays the events that are due; recordings
 * go through feedFrame, which plays up to the next frame event and returns its length. Gestures
 * that last several frames queue finger steps, which both paths take one per call. Snapshots and
 * inspections write JSON lines to the output.
 */
#include "app/host/InputScript.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/host/AimDrag.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/input/PointerRouter.h"
#include "engine/store/Store.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace host {
namespace {
// In the order of engine::Key.
constexpr const char* kKeyNames[] = {"space", "escape", "enter", "backspace", "f11", "left", "right", "up",
                                     "down",  "a",      "d",     "w",         "s",   "r",    "p"};
// A key added to the enum without a name stops the build. The check covers the count alone, so the
// order must be kept by hand.
static_assert(std::size(kKeyNames) == static_cast<std::size_t>(engine::Key::Count));
}  // namespace

// Indexes without a check, so Key::Count itself must not be passed.
const char* keyName(engine::Key k) { return kKeyNames[static_cast<std::size_t>(k)]; }

// The match is exact and case-sensitive: "space" is found, "Space" is not.
std::optional<engine::Key> keyByName(const std::string& name) {
    for (std::size_t i = 0; i < std::size(kKeyNames); ++i)
        if (name == kKeyNames[i]) return static_cast<engine::Key>(i);
    return std::nullopt;
}

InputScript InputScript::load(const std::filesystem::path& file) {
    std::error_code ec;
    // The script is opened twice, which a pipe could not serve. With the error code passed in, a
    // missing file ends in this same message instead of a filesystem exception.
    if (!std::filesystem::is_regular_file(file, ec)) throw std::runtime_error(file.string() + ": the input script must be a plain file");
    // Holds the path by reference, which is enough because start calls it before load returns.
    const auto open = [&file] {
        auto in = std::make_unique<std::ifstream>(file, std::ios::binary);
        if (!*in) throw std::runtime_error(file.string() + ": cannot read the input script");
        return std::unique_ptr<std::istream>(std::move(in));
    };
    return start(open, file.string());
}

InputScript InputScript::parse(const std::string& text, const std::string& name) {
    return start([&text] { return std::make_unique<std::istringstream>(text); }, name);
}

// open must give a fresh stream from the beginning on each call.
InputScript InputScript::start(const std::function<std::unique_ptr<std::istream>()>& open, const std::string& name) {
    Reader check(open(), name);
    InputScript s;
    // Runs through the whole script, so a bad line near the end throws before anything has been
    // played. A single frame event makes the script a framed one.
    while (auto ev = check.next())
        if (ev->kind == Event::Kind::Frame) s.framed_ = true;
    s.reader_ = std::make_unique<Reader>(open(), name);
    // Keeps the next event in hand, so feed can look at its time without taking it.
    s.next_ = s.reader_->next();
    return s;
}

// Returns the next event, or empty at the end. Blank lines and lines starting with # are skipped
// but still counted, so messages give the line as an editor shows it.
std::optional<InputScript::Event> InputScript::Reader::next() {
    while (std::getline(*in_, line_)) {
        ++n_;
        const auto first = line_.find_first_not_of(" \t\r");
        if (first == std::string::npos || line_[first] == '#') continue;
        // Throws every time, so the code after a failed check can rely on what was checked.
        auto fail = [&](const std::string& why) { throw std::runtime_error(name_ + ": line " + std::to_string(n_) + ": " + why); };
        nlohmann::json j;
        try {
            j = nlohmann::json::parse(line_);
        } catch (const std::exception& e) {
            fail(std::string("not JSON: ") + e.what());
        }
        if (!j.is_object() || !j.contains("t") || !j["t"].is_number()) fail("every event needs a time \"t\" in seconds");
        Event ev;
        ev.t = j["t"].get<double>();
        ev.line = n_;
        // Equal times are allowed, and such events keep the order of their lines.
        if (!(ev.t >= last_)) fail("events must be in time order");
        last_ = ev.t;
        // The first field found in this chain decides the kind: a line with both "touch" and "key"
        // is a touch, and its key is ignored.
        if (j.contains("touch")) {
            const std::string phase = j["touch"].is_string() ? j["touch"].get<std::string>() : "";
            if (phase == "down") ev.kind = Event::Kind::TouchDown;
            else if (phase == "move") ev.kind = Event::Kind::TouchMove;
            else if (phase == "up") ev.kind = Event::Kind::TouchUp;
            else fail("\"touch\" is one of down, move, up");
            if (!j.contains("x") || !j.contains("y") || !j["x"].is_number() || !j["y"].is_number())
                fail("a touch needs numbers \"x\" and \"y\" (pixels, origin bottom-left)");
            ev.pos = {j["x"].get<float>(), j["y"].get<float>()};
        } else if (j.contains("key")) {
            ev.kind = Event::Kind::Key;
            // A value that is not text becomes an empty name, which the lookup below refuses.
            ev.text = j["key"].is_string() ? j["key"].get<std::string>() : "";
            if (!keyByName(ev.text)) fail("unknown key '" + ev.text + "'");
        } else if (j.contains("press")) {
            ev.kind = Event::Kind::Press;
            if (!j["press"].is_string() || j["press"].get<std::string>().empty()) fail("\"press\" needs an object path");
            ev.text = j["press"].get<std::string>();
        } else if (j.contains("frame")) {
            ev.kind = Event::Kind::Frame;
            // Written as a negated range, so anything that does not compare as inside it is
            // refused: 0 fails, 1 passes.
            if (!j["frame"].is_number() || !(j["frame"].get<float>() > 0 && j["frame"].get<float>() <= 1))
                fail("\"frame\" is the frame time, more than 0 and at most 1 second");
            ev.dt = j["frame"].get<float>();
            if (!j.contains("x") || !j.contains("y") || !j["x"].is_number() || !j["y"].is_number())
                fail("a frame needs the pointer's numbers \"x\" and \"y\"");
            ev.pos = {j["x"].get<float>(), j["y"].get<float>()};
            ev.down = j.value("down", false);
            ev.up = j.value("up", false);
            for (const char* field : {"keys", "keyups"}) {
                if (!j.contains(field)) continue;
                if (!j[field].is_array()) fail(std::string("\"") + field + "\" is a list of key names");
                for (const auto& k : j[field]) {
                    // A list entry that is not text counts as an unknown key too.
                    const auto key = k.is_string() ? keyByName(k.get<std::string>()) : std::nullopt;
                    if (!key) fail("unknown key " + k.dump());
                    (std::string_view(field) == "keys" ? ev.keys : ev.keyups).push_back(*key);
                }
            }
            if (j.contains("w") || j.contains("h")) {
                // Either field requires both. A missing one reads as null here, fails the integer
                // test and ends the check before the sizes are read.
                if (!j.value("w", nlohmann::json()).is_number_integer() || !j.value("h", nlohmann::json()).is_number_integer() ||
                    j["w"].get<int>() < 1 || j["h"].get<int>() < 1)
                    fail("a frame's screen size \"w\", \"h\" is two whole numbers of pixels");
                ev.width = j["w"].get<int>();
                ev.height = j["h"].get<int>();
            }
        } else if (j.contains("aim")) {
            ev.kind = Event::Kind::Aim;
            const auto& p = j["aim"];
            if (!p.is_array() || p.size() != 3 || !std::all_of(p.begin(), p.end(), [](const auto& v) { return v.is_number(); }))
                fail("\"aim\" needs a world point [x, y, z]");
            ev.point = {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
        } else if (j.contains("snapshot") || j.contains("inspect")) {
            // With both fields present the snapshot wins. Its label may be an empty text, while an
            // inspection must name an object.
            const bool snap = j.contains("snapshot");
            const auto& v = snap ? j["snapshot"] : j["inspect"];
            ev.kind = snap ? Event::Kind::Snapshot : Event::Kind::Inspect;
            if (!v.is_string() || (!snap && v.get<std::string>().empty()))
                fail(snap ? "\"snapshot\" needs a label (a text)" : "\"inspect\" needs an object path");
            ev.text = v.get<std::string>();
        } else {
            fail("an event is a \"touch\", a \"key\", a \"press\", an \"aim\", a \"snapshot\" or an \"inspect\"");
        }
        return ev;
    }
    // The loop ends in the same way at the end of the file and on a read error; bad() tells them
    // apart. The line that failed was not counted yet, hence the one added.
    if (in_->bad()) throw std::runtime_error(name_ + ": line " + std::to_string(n_ + 1) + ": cannot read the input script");
    return std::nullopt;
}

// The queue must not be empty; both callers check first.
void InputScript::playFingerStep(engine::Engine& e) {
    const FingerStep step = fingerSteps_.front();
    fingerSteps_.pop_front();
    if (step.up) {
        e.input().pointerUp(step.at);
    } else {
        e.input().pointerMove(step.at);
    }
}

// Call once before each engine step: a gesture advances by one step per call.
void InputScript::feed(engine::Engine& e) {
    if (!fingerSteps_.empty()) {
        playFingerStep(e);
        return;  // nothing else while a gesture completes
    }
    // Script time is engine time less the offset: with an offset of 30, a clock at 32.5 plays
    // events up to 2.5. The small allowance below keeps rounding in the summed frame times from
    // delaying an event by a frame.
    const double now = e.clock().unscaledTime - offset_;
    while (next_ && next_->t <= now + 1e-9) {
        const Event ev = take(e);
        // False means a press or an aim has begun, and its remaining steps need frames of their
        // own before later events.
        if (!apply(e, ev)) return;
        // A down and its up must land in different frames to be seen as a touch.
        if (ev.kind == Event::Kind::TouchDown) return;
    }
}

// Goes by the order of the lines, not by the clock: other events ahead of a frame event are played
// into that same frame. Empty means no frame is left, and the caller stops there.
std::optional<float> InputScript::feedFrame(engine::Engine& e) {
    // Unlike in feed, a running gesture does not hold up the events here, so the recorded frames
    // keep their pace.
    if (!fingerSteps_.empty()) playFingerStep(e);
    while (next_) {
        const Event ev = take(e);
        if (ev.kind == Event::Kind::Frame) {
            apply(e, ev);
            return ev.dt;
        }
        apply(e, ev);
    }
    return std::nullopt;
}

// Needs an event in next_. It reads the following one straight away, so an error there ends the
// script after the event returned now.
InputScript::Event InputScript::take(engine::Engine& e) {
    Event ev = std::move(*next_);
    try {
        next_ = reader_->next();
    } catch (const std::exception& err) {
        // The file changed under us after it was checked: stop playing it.
        e.log().error(err.what());
        next_.reset();
    }
    return ev;
}

// Returns false when the event began a gesture that later calls must finish, and true when it is
// done with.
bool InputScript::apply(engine::Engine& e, const Event& ev) {
    auto& in = e.input();
    switch (ev.kind) {
        case Event::Kind::TouchDown:
            in.pointerDown(ev.pos);
            break;
        case Event::Kind::TouchMove:
            in.pointerMove(ev.pos);
            break;
        case Event::Kind::TouchUp:
            in.pointerUp(ev.pos);
            break;
        case Event::Kind::Key: {
            // The reader has already refused unknown names, so the fallback is not reached for
            // events it produced.
            const engine::Key k = keyByName(ev.text).value_or(engine::Key::Space);
            in.keyDown(k);
            in.keyUp(k);
            break;
        }
        case Event::Kind::Press: {
            engine::Vec2 at{0};
            // pressObject sends the press; the release is queued at the same point for the next
            // call. A refused press queues nothing, and the script goes on.
            if (pressObject(e, ev.text, &at)) {
                fingerSteps_.push_back({true, at});
                return false;
            }
            break;
        }
        // Turned round, because aim returns true when a drag has begun.
        case Event::Kind::Aim:
            return !aim(e, ev);
        case Event::Kind::Snapshot:
            *out_ << nlohmann::json{{"t", ev.t}, {"snapshot", ev.text}, {"store", e.store().toJson()}}.dump() << std::endl;
            break;
        case Event::Kind::Inspect: {
            nlohmann::json line = inspectObject(e, ev.text);
            line["t"] = ev.t;
            *out_ << line.dump() << std::endl;
            break;
        }
        case Event::Kind::Frame:
            // What the recorded frame heard: the pointer where it was, its press or release, the keys.
            if (ev.width > 0) e.setScreenSize(ev.width, ev.height);
            in.pointerMove(ev.pos);
            // Down goes before up, so a click that fell within one recorded frame is still heard
            // as a press and its release.
            if (ev.down) in.pointerDown(ev.pos);
            if (ev.up) in.pointerUp(ev.pos);
            for (auto k : ev.keys) in.keyDown(k);
            for (auto k : ev.keyups) in.keyUp(k);
            break;
    }
    return true;
}

bool InputScript::aim(engine::Engine& e, const Event& ev) {
    std::string why;
    const auto path = AimDrag::throwAt(e, ev.point, why);
    // No path means no throw was found: the reason is logged, the input is left untouched and the
    // script goes on.
    if (path.empty()) {
        std::ostringstream at;
        at << "(" << ev.point.x << ", " << ev.point.y << ", " << ev.point.z << ")";
        e.log().warning("Input script: line " + std::to_string(ev.line) + ": cannot aim at " + at.str() + ": " + why);
        return false;
    }
    e.input().pointerDown(path.front());
    // The first point was pressed above and the rest wait in the queue: a path of 5 points gives a
    // press, 4 moves and a release, over 6 frames.
    for (std::size_t i = 1; i < path.size(); ++i) fingerSteps_.push_back({false, path[i]});
    // The release is a step of its own at the last point, so the final move is played before the
    // finger lifts.
    fingerSteps_.push_back({true, path.back()});
    return true;
}

nlohmann::json inspectObject(engine::Engine& e, const std::string& path) {
    nlohmann::json j{{"inspect", path}};
    const engine::GameObject* g = e.find(path);
    // For an object that is not found, this false is the whole answer, and the fields below are
    // left out.
    j["found"] = g != nullptr;
    if (g) {
        j["active"] = g->activeInHierarchy();
        const engine::Vec3 p = g->transform().position();
        j["position"] = {p.x, p.y, p.z};
        // The reference stays valid while "text" is added to j, because the library's default
        // object type is a map, which does not move its entries.
        auto& types = j["components"] = nlohmann::json::array();
        for (const auto& c : g->components()) {
            // Components of a type the registry does not know are left out of the list.
            if (const auto* t = engine::ComponentRegistry::global().typeOf(*c)) types.push_back(t->shortName);
            // With several texts on one object, the last one is reported.
            if (const auto* text = dynamic_cast<const engine::Text*>(c.get())) j["text"] = text->text;
        }
    }
    return j;
}

// Presses the middle of an interface element the way a finger would, and returns false with a
// warning when it cannot. It sends just the press; the caller must release, at the point given
// through centre.
bool pressObject(engine::Engine& e, const std::string& path, engine::Vec2* centre) {
    engine::GameObject* g = e.find(path);
    if (!g) {
        e.log().warning("Input script: no active object '" + path + "' to press");
        return false;
    }
    auto* rt = g->getComponent<engine::RectTransform>();
    if (!rt) {
        e.log().warning("Input script: '" + path + "' is not an interface element");
        return false;
    }
    auto& ui = e.system<engine::UiSystem>();
    // Refreshed before the rectangle is read, so the press does not go by an earlier layout.
    ui.refresh();
    const engine::Vec2 c = ui.screenRect(*rt).center();
    // Refused where a finger could not press: off the screen, or under something else.
    if (c.x < 0 || c.y < 0 || c.x >= static_cast<float>(e.screenWidth()) || c.y >= static_cast<float>(e.screenHeight())) {
        e.log().warning("Input script: '" + path + "' is off the screen");
        return false;
    }
    bool isUi = false;
    const engine::GameObject* front = e.system<engine::PointerRouter>().pick(c, &isUi);
    // The front object has to be interface and belong to g's own tree, so a label lying on a
    // button still lets the button be pressed, while a panel over it does not.
    if (!front || !isUi || !front->transform().isChildOf(g->transform())) {
        e.log().warning("Input script: '" + path + "' cannot be pressed there" +
                        (front ? ", '" + front->name() + "' is in front" : std::string(", it takes no input")));
        return false;
    }
    e.input().pointerDown(c);
    if (centre) *centre = c;
    return true;
}

}  // namespace host
