/*
 * Move-only owners for OpenGL object names, where zero means "owns nothing". The delete call is a
 * template argument, so a buffer handle and a texture handle are different types and cannot be
 * mixed up. A handle that still owns a name needs the context current when it is reset, assigned
 * to or destroyed.
 */
#pragma once
#include <utility>

#include "app/window/Gl.h"

namespace window {

// Owns one GL object name and deletes it with the kind's delete call.
template <void (*Delete)(GLuint)> class GlHandle {
public:
    GlHandle() = default;
    // Takes the name over: it must not be deleted elsewhere or given to a second handle.
    explicit GlHandle(GLuint id) : id_(id) {}
    ~GlHandle() { reset(); }
    GlHandle(GlHandle&& o) noexcept : id_(std::exchange(o.id_, 0)) {}
    GlHandle& operator=(GlHandle&& o) noexcept {
        // Without this test, moving a handle onto itself would delete its object.
        if (this != &o) {
            reset();
            id_ = std::exchange(o.id_, 0);
        }
        return *this;
    }
    GlHandle(const GlHandle&) = delete;
    GlHandle& operator=(const GlHandle&) = delete;

    GLuint get() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    void reset() {
        if (id_) Delete(id_);
        id_ = 0;
    }

private:
    GLuint id_ = 0;
};

namespace gldelete {
// The array form of the delete call wrapped to take one name, as the template requires.
inline void buffer(GLuint id) { glDeleteBuffers(1, &id); }
inline void vertexArray(GLuint id) { glDeleteVertexArrays(1, &id); }
inline void texture(GLuint id) { glDeleteTextures(1, &id); }
inline void framebuffer(GLuint id) { glDeleteFramebuffers(1, &id); }
inline void renderbuffer(GLuint id) { glDeleteRenderbuffers(1, &id); }
inline void program(GLuint id) { glDeleteProgram(id); }
}  // namespace gldelete

using GlBuffer = GlHandle<gldelete::buffer>;
using GlVertexArray = GlHandle<gldelete::vertexArray>;
using GlTexture = GlHandle<gldelete::texture>;
using GlFramebuffer = GlHandle<gldelete::framebuffer>;
using GlRenderbuffer = GlHandle<gldelete::renderbuffer>;
using GlProgramName = GlHandle<gldelete::program>;

inline GLuint genBuffer() {
    GLuint id = 0;
    glGenBuffers(1, &id);
    return id;
}
inline GLuint genVertexArray() {
    GLuint id = 0;
    glGenVertexArrays(1, &id);
    return id;
}
inline GLuint genTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    return id;
}

}  // namespace window
