#pragma once
#include <memory>
#include <string>

#include "engine/core/Ref.h"

namespace engine {

// Base of everything a Ref can point at.
class Object {
public:
    Object() : handle_(std::make_shared<ObjectHandle>()) { handle_->object = this; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { handle_->object = nullptr; }

    virtual const std::string& name() const = 0;
    const std::shared_ptr<ObjectHandle>& handle() const { return handle_; }
    // Called by the engine when the object is gone for good; every Ref to it goes absent.
    void invalidate() {
        handle_->lastName = name();
        handle_->object = nullptr;
    }

private:
    std::shared_ptr<ObjectHandle> handle_;
};

template <class T> Ref<T>::Ref(T* object) : ptr_(object) {
    if (object) {
        handle_ = static_cast<const Object*>(object)->handle();
        if (handle_ && !handle_->object) ptr_ = nullptr;
    }
}

}  // namespace engine
