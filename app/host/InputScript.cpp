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
        {"space", engine::Key::Space}, {"escape", engine::Key::Escape}, {"enter", engine::Key::Enter}, {"left", engine::Key::Left},
        {"right", engine::Key::Right}, {"up", engine::Key::Up},         {"down", engine::Key::Down},   {"f11", engine::Key::F11}};
    for (auto& [n, k] : keys)
        if (name == n) return out = k, true;
    return false;
}
}  // namespace

InputScript InputScript::load(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) throw std::runtime_error(file.string() + ": the input script must be a plain file");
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

InputScript InputScript::start(const std::function<std::unique_ptr<std::istream>()>& open, const std::string& name) {
    Reader check(open(), name);
    while (check.next()) {}
    InputScript s;
    s.reader_ = std::make_unique<Reader>(open(), name);
    s.next_ = s.reader_->next();
    return s;
}

std::optional<InputScript::Event> InputScript::Reader::next() {
    while (std::getline(*in_, line_)) {
        ++n_;
        const auto first = line_.find_first_not_of(" \t\r");
        if (first == std::string::npos || line_[first] == '#') continue;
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
        if (!(ev.t >= last_)) fail("events must be in time order");
        last_ = ev.t;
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
        return ev;
    }
    if (in_->bad()) throw std::runtime_error(name_ + ": line " + std::to_string(n_ + 1) + ": cannot read the input script");
    return std::nullopt;
}

void InputScript::feed(engine::Engine& e) {
    auto& in = e.input();
    if (releasePending_) {
        in.pointerUp(releaseAt_);
        releasePending_ = false;
        return;  // one event a frame while a press completes
    }
    const double now = e.clock().unscaledTime;
    while (next_ && next_->t <= now + 1e-9) {
        const Event ev = std::move(*next_);
        try {
            next_ = reader_->next();
        } catch (const std::exception& err) {
            // The file changed under us after it was checked: stop playing it.
            e.log().error(err.what());
            next_.reset();
        }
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
