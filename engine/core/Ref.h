#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

class Object;

// Shared by an object and every reference to it; cleared when the object is destroyed.
struct ObjectHandle {
    Object* object = nullptr;
    std::string lastName;
};

// Thrown when an absent reference is used; says what it was and what it was called.
class MissingReference : public std::runtime_error {
public:
    MissingReference(const std::string& type, const std::string& name)
        : std::runtime_error("MissingReference: the " + type + " '" + name + "' has been destroyed or was never assigned"),
          type_(type),
          name_(name) {}
    const std::string& type() const { return type_; }
    const std::string& name() const { return name_; }

private:
    std::string type_, name_;
};

std::string demangledName(const std::type_info& info);

// A reference to an engine object (game object or component) that goes absent, never dangling.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object);  // defined in Object.h
    Ref(T& object) : Ref(&object) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : handle_(other.handle()), ptr_(other.unsafeRaw()) {}

    T* get() const { return alive() ? ptr_ : nullptr; }
    explicit operator bool() const { return alive(); }
    T* operator->() const { return &checked(); }
    T& operator*() const { return checked(); }
    T& checked() const {
        if (!alive()) throw MissingReference(demangledName(typeid(T)), handle_ ? handle_->lastName : "<none>");
        return *ptr_;
    }
    void reset() { handle_.reset(), ptr_ = nullptr; }

    const std::shared_ptr<ObjectHandle>& handle() const { return handle_; }
    T* unsafeRaw() const { return ptr_; }

    template <class U> bool operator==(const Ref<U>& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return !alive(); }
    bool operator==(const T* o) const { return get() == o; }

private:
    bool alive() const { return handle_ && handle_->object; }
    std::shared_ptr<ObjectHandle> handle_;
    T* ptr_ = nullptr;
};

}  // namespace engine
