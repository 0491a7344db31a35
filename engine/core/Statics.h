#pragma once
#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

// Per-run statics: the game's "static fields" live here, one block per engine instance, so they
// survive scene loads but never leak from one engine (or test) into the next.
class Statics {
public:
    template <class Tag, class T, class Init> T& slot(Init&& init) {
        const std::size_t i = index<Tag>();
        if (i >= slots_.size()) slots_.resize(i + 1);
        if (!slots_[i]) slots_[i] = std::make_unique<Holder<T>>(init());
        return static_cast<Holder<T>*>(slots_[i].get())->value;
    }

private:
    struct Base {
        virtual ~Base() = default;
    };
    template <class T> struct Holder : Base {
        explicit Holder(T v) : value(std::move(v)) {}
        T value;
    };
    static std::size_t next() {
        static std::atomic<std::size_t> counter{0};
        return counter++;
    }
    template <class Tag> static std::size_t index() {
        static const std::size_t i = next();
        return i;
    }
    std::vector<std::unique_ptr<Base>> slots_;
};

}  // namespace engine

// Declares a per-run static field as a static accessor: `LOBSHOT_STATIC(int, GameOverInRaw, 0)`.
#define LOBSHOT_STATIC(Type, Name, ...)                                                                       \
    static Type& Name() {                                                                                     \
        struct Name##Tag {};                                                                                  \
        return ::engine::Engine::current().statics().slot<Name##Tag, Type>([] { return Type(__VA_ARGS__); }); \
    }
