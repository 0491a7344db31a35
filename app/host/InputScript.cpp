#include "app/host/InputScript.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/input/PointerRouter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace host {
namespace {
bool keyByName(const std::string& name, engine::Key& out) {
    static const std::pair<const char*, engine::Key> keys[] = {
        {"space", engine::Key::Space}, {"escape", engine::Key::Escape}, {"enter", engine::Key::Enter},
        {"left", engine::Key::Left},   {"right", engine::Key::Right},   {"up", engine::Key::Up},
        {"down", engine::Key::Down},   {"f11", engine::Key::F11}};
    for (auto& [n, k] : keys)
        if (name == n) return out = k, true;
    return false;
}
}  // namespace

InputScript InputScript::load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot read the input script");
    std::stringstream buf;
    buf << in.rdbuf();
    return parse(buf.str(), file.string());
}

InputScript InputScript::parse(const std::string& text, const std::string& name) {
    InputScript s;
    std::istringstream lines(text);
    std::string line;
    int n = 0;
    double last = 0;
    while (std::getline(lines, line)) {
        ++n;
        if (line.find_first_not_of(" \t\r") == std::string::npos || line[line.find_first_not_of(" \t")] == '#') continue;
        auto fail = [&](const std::string& why) { throw std::runtime_error(name + ": line " + std::to_string(n) + ": " + why); };
        nlohmann::json j;
        try {
            j = nlohmann::json::parse(line);
        } catch (const std::exception& e) {
            fail(std::string("not JSON: ") + e.what());
        }
        if (!j.is_object() || !j.contains("t") || !j["t"].is_number()) fail("every event needs a time \"t\" in seconds");
        Event ev;
        ev.t = j["t"].get<double>();
        ev.line = n;
        if (ev.t < last) fail("events must be in time order");
        last = ev.t;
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
            ev.text = j["key"].is_string() ? j["key"].get<std::string>() : "";
            engine::Key k;
            if (!keyByName(ev.text, k)) fail("unknown key '" + ev.text + "'");
        } else if (j.contains("press")) {
            ev.kind = Event::Kind::Press;
            if (!j["press"].is_string() || j["press"].get<std::string>().empty()) fail("\"press\" needs an object path");
            ev.text = j["press"].get<std::string>();
        } else {
            fail("an event is a \"touch\", a \"key\" or a \"press\"");
        }
        s.events_.push_back(std::move(ev));
    }
    return s;
}

void InputScript::feed(engine::Engine& e) {
    auto& in = e.input();
    if (releasePending_) {
        in.pointerUp(releaseAt_);
        releasePending_ = false;
        return;  // one event a frame while a press completes
    }
    const double now = e.clock().unscaledTime;
    while (next_ < events_.size() && events_[next_].t <= now + 1e-9) {
        const Event& ev = events_[next_++];
        switch (ev.kind) {
            case Event::Kind::TouchDown: in.pointerDown(ev.pos); break;
            case Event::Kind::TouchMove: in.pointerMove(ev.pos); break;
            case Event::Kind::TouchUp: in.pointerUp(ev.pos); break;
            case Event::Kind::Key: {
                engine::Key k = engine::Key::Space;
                keyByName(ev.text, k);
                in.keyDown(k);
                in.keyUp(k);
                break;
            }
            case Event::Kind::Press:
                if (pressObject(e, ev.text, &releaseAt_)) {
                    releasePending_ = true;
                    return;
                }
                break;
        }
        // A down and its up must land in different frames to be seen as a touch.
        if (ev.kind == Event::Kind::TouchDown) return;
    }
}

namespace {

bool within(const engine::GameObject& g, const engine::GameObject& root) {
    for (const engine::Transform* t = &g.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

}  // namespace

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
    ui.refresh();
    const engine::Vec2 c = ui.screenRect(*rt).center();
    // Refused where a finger could not press: off the screen, or under something else.
    if (c.x < 0 || c.y < 0 || c.x >= static_cast<float>(e.screenWidth()) || c.y >= static_cast<float>(e.screenHeight())) {
        e.log().warning("Input script: '" + path + "' is off the screen");
        return false;
    }
    bool isUi = false;
    const engine::GameObject* front = e.system<engine::PointerRouter>().pick(c, &isUi);
    if (!front || !isUi || !within(*front, *g)) {
        e.log().warning("Input script: '" + path + "' cannot be pressed there" +
                        (front ? ", '" + front->name() + "' is in front" : std::string(", it takes no input")));
        return false;
    }
    e.input().pointerDown(c);
    if (centre) *centre = c;
    return true;
}

}  // namespace host
