#include "engine/render/gl_renderer.h"

#include <epoxy/gl.h>

namespace fellnest {

namespace {

std::string gl_string(GLenum name) {
    const GLubyte* s = glGetString(name);
    return s != nullptr ? reinterpret_cast<const char*>(s) : "";
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::create(std::string& error) {
    // glGetString answers null without a current context, where any other call would be
    // undefined; it is the one safe question to ask first.
    if (glGetString(GL_VERSION) == nullptr) {
        error = "kein aktueller OpenGL-Kontext";
        return nullptr;
    }
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    r->_adapter = gl_string(GL_RENDERER);
    r->_method = (epoxy_is_desktop_gl() ? "OpenGL " : "OpenGL ES ") + gl_string(GL_VERSION);
    return r;
}

void GlRenderer::begin_frame(int width, int height) {
    _width = width;
    _height = height;
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(_clear.r, _clear.g, _clear.b, _clear.a);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void GlRenderer::end_frame() {}

bool GlRenderer::read_frame(Image& out) {
    if (_width <= 0 || _height <= 0) return false;
    out.width = _width;
    out.height = _height;
    out.rgba.assign(static_cast<std::size_t>(_width) * _height * 4, 0);
    // An error left over from drawing must not be taken for a failed read (a bounded loop:
    // a lost context keeps reporting itself).
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {}
    // Reads the back buffer, where the frame is until present() swaps it out.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    if (glGetError() != GL_NO_ERROR) return false;
    // What the player sees is opaque, whatever alpha the blending left in the frame buffer.
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    flip_rows(out);
    return true;
}

}  // namespace fellnest
