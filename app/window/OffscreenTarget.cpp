/*
 * Creates a framebuffer with colour and depth renderbuffers, and finds the depth format of an
 * existing framebuffer so that a new target can match it. The constructor leaves its framebuffer
 * bound, while depthFormatOf puts the earlier binding back.
 */
#include "app/window/OffscreenTarget.h"

#include <stdexcept>

namespace window {

namespace {
// The caller owns the returned id; the renderbuffer stays bound.
GLuint makeRenderbuffer(GLenum format, int w, int h) {
    GLuint id = 0;
    glGenRenderbuffers(1, &id);
    glBindRenderbuffer(GL_RENDERBUFFER, id);
    glRenderbufferStorage(GL_RENDERBUFFER, format, w, h);
    return id;
}
}  // namespace

OffscreenTarget::OffscreenTarget(int width, int height, GLenum depthFormat)
    : width_(width),
      height_(height),
      depthFormat_(depthFormat),
      color_(makeRenderbuffer(GL_RGBA8, width, height)),
      depth_(makeRenderbuffer(depthFormat, width, height)) {
    GLuint id = 0;
    glGenFramebuffers(1, &id);
    fbo_ = GlFramebuffer(id);
    // The attachment calls below act on whichever framebuffer is bound.
    bind();
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.get());
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) throw std::runtime_error("offscreen framebuffer incomplete");
}

GLenum OffscreenTarget::depthFormatOf(GLuint framebuffer) {
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // OpenGL names the depth buffer differently for the default framebuffer and for framebuffer
    // objects; the wrong name is an error.
    const GLenum attachment = framebuffer ? GL_DEPTH_ATTACHMENT : GL_DEPTH;
    GLint bits = 0, type = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &bits);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE, &type);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    // Float is tested first because 32 bits can also be fixed-point. Sizes other than 16 and 32
    // fall back to 24.
    if (type == GL_FLOAT) return GL_DEPTH_COMPONENT32F;
    return bits == 16 ? GL_DEPTH_COMPONENT16 : bits == 32 ? GL_DEPTH_COMPONENT32 : GL_DEPTH_COMPONENT24;
}

}  // namespace window
