#pragma once
#include "app/window/GlHandle.h"

namespace window {

// A framebuffer of its own (colour and depth) to render screenshots into, so a hidden window's
// missing pixels never matter.
class OffscreenTarget {
public:
    // depthFormat: a sized depth format (GL_DEPTH_COMPONENT24 unless another is needed to match).
    OffscreenTarget(int width, int height, GLenum depthFormat = GL_DEPTH_COMPONENT24);  // throws std::runtime_error when incomplete
    void bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_.get()); }
    void bindForReading() const { glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_.get()); }
    GLuint id() const { return fbo_.get(); }
    int width() const { return width_; }
    int height() const { return height_; }
    GLenum depthFormat() const { return depthFormat_; }
    // The sized depth format that matches the given framebuffer's (0: the window's).
    static GLenum depthFormatOf(GLuint framebuffer);

private:
    int width_, height_;
    GLenum depthFormat_;
    GlFramebuffer fbo_;
    GlRenderbuffer color_, depth_;
};

}  // namespace window
