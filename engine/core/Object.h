#pragma once
#include <memory>
#include <string>

#include "engine/core/ObjectPool.h"
#include "engine/core/Ref.h"

namespace engine {

// Base of everything a Ref can point at.
class Object {
public:
    Object() : handle_(std::allocate_shared<ObjectHandle>(ObjectPoolAllocator<ObjectHandle>())) { handle_->object = this; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { handle_->object = nullptr; }

    // Objects, components and handles come from the object pool (see ObjectPool).
    static void* operator new(std::size_t size) { return ObjectPool::allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { ObjectPool::release(p, size); }
    static void* operator new(std::size_t size, std::align_val_t a) { return ::operator new(size, a); }
    static void operator delete(void* p, std::size_t size, std::align_val_t a) noexcept { ::operator delete(p, size, a); }

    virtual const std::string& name() const = 0;
    const std::shared_ptr<ObjectHandle>& handle() const { return handle_; }
    // Called by the engine when the object is gone for good; every Ref to it goes absent.
    void invalidate() {
        if (!handle_->object) return;  // gone already, under the name it had then
        // Only a Ref or a waiting call can still ask for the name; most objects have none.
        if (handle_.use_count() > 1) handle_->lastName = name();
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
