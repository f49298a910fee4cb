// Compiling and linking the window's small GLSL programs.
#pragma once

#include <string>

namespace sk {

// The linked program's name, or 0 with the compiler's or linker's log in `error`.
unsigned BuildGlProgram(const char* vertexSource, const char* fragmentSource, std::string* error);

}  // namespace sk
