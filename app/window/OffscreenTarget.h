#pragma once
#include "app/window/GlHandle.h"

namespace window {

// A framebuffer of its own (colour and depth) to render screenshots into, so a hidden window's
// missing pixels never matter.
class OffscreenTarget {
public:
    OffscreenTarget(int width, int height);  // throws std::runtime_error when incomplete
    void bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_.get()); }
    void bindForReading() const { glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_.get()); }
    GLuint id() const { return fbo_.get(); }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_, height_;
    GlFramebuffer fbo_;
    GlRenderbuffer color_, depth_;
};

}  // namespace window
