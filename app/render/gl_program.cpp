/*
 * Builds a GL program from two shader sources, in steps that each stop the build on failure.
 * Whatever was created up to then is deleted, so a result of 0 leaves no GL objects behind. A GL
 * context must be current.
 */
#include "app/render/gl_program.h"

#include <epoxy/gl.h>

namespace sk {
namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the closing NUL, and is 0 when there is no log; one byte is kept then, so
    // the buffer still holds an empty string.
    std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, log.data())
            : glGetShaderInfoLog(object, length, nullptr, log.data());
    // Going through c_str drops the NUL that GL wrote inside the buffer.
    return log.c_str();
}

GLuint Compile(GLenum stage, const char* source, std::string* error) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        *error = (stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") +
                 InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

unsigned BuildGlProgram(const char* vertexSource, const char* fragmentSource, std::string* error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) {
        return 0;
    }
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // GL only marks an attached shader for deletion, so the program keeps what it needs and both
    // go when the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        *error = "link: " + InfoLog(program, true);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace sk
