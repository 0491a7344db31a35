#pragma once

namespace engine {

class Component;

// A subsystem that keeps plain pointers to components it does not own. Only these are told of
// each component torn down: a scene's worth of teardown passes by every one of them.
class DestroyWatcher {
public:
    virtual ~DestroyWatcher() = default;
    virtual void componentDestroyed(Component& c) = 0;
};

}  // namespace engine
