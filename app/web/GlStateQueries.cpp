// Dear ImGui's OpenGL backend asks for some twenty pieces of GL state before each draw, to put
// them back after. In WebGL every such question waits for the browser's GPU process to finish
// all the work queued so far: that wait was nine tenths of a frame here. The app needs nothing
// put back (the scene renderer sets its own state at the start of every frame), so the backend's
// questions, and only its (see CMakeLists.txt), are answered from the state the scene renderer
// leaves: nothing bound, no test on, ImGui's own blending. Questions asked once at start-up go to
// WebGL.
#include <GLES3/gl3.h>

extern "C" {

void abyss_web_glGetIntegerv(GLenum name, GLint* value) {
    switch (name) {
        case GL_ACTIVE_TEXTURE:
            value[0] = GL_TEXTURE0;
            return;
        case GL_CURRENT_PROGRAM:
        case GL_TEXTURE_BINDING_2D:
        case GL_SAMPLER_BINDING:
        case GL_ARRAY_BUFFER_BINDING:
        case GL_ELEMENT_ARRAY_BUFFER_BINDING:
        case GL_VERTEX_ARRAY_BINDING:
            value[0] = 0;
            return;
        case GL_VIEWPORT:
        case GL_SCISSOR_BOX:
            value[0] = value[1] = value[2] = value[3] = 0;
            return;
        case GL_BLEND_SRC_RGB:
        case GL_BLEND_SRC_ALPHA:
            value[0] = GL_SRC_ALPHA;
            return;
        case GL_BLEND_DST_RGB:
        case GL_BLEND_DST_ALPHA:
            value[0] = GL_ONE_MINUS_SRC_ALPHA;
            return;
        case GL_BLEND_EQUATION_RGB:
        case GL_BLEND_EQUATION_ALPHA:
            value[0] = GL_FUNC_ADD;
            return;
        default:
            glGetIntegerv(name, value);
    }
}

GLboolean abyss_web_glIsEnabled(GLenum) {
    return GL_FALSE;
}

}  // extern "C"
