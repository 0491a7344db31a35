#include "app/window/OffscreenTarget.h"

#include <stdexcept>

namespace window {

namespace {
GLuint makeRenderbuffer(GLenum format, int w, int h) {
    GLuint id = 0;
    glGenRenderbuffers(1, &id);
    glBindRenderbuffer(GL_RENDERBUFFER, id);
    glRenderbufferStorage(GL_RENDERBUFFER, format, w, h);
    return id;
}
}  // namespace

OffscreenTarget::OffscreenTarget(int width, int height)
    : width_(width),
      height_(height),
      color_(makeRenderbuffer(GL_RGBA8, width, height)),
      depth_(makeRenderbuffer(GL_DEPTH_COMPONENT24, width, height)) {
    GLuint id = 0;
    glGenFramebuffers(1, &id);
    fbo_ = GlFramebuffer(id);
    bind();
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.get());
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) throw std::runtime_error("offscreen framebuffer incomplete");
}

}  // namespace window
