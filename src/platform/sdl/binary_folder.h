#pragma once
// Where the running program lives: fonts and assets travel beside it.

#include <string>

namespace platform::sdl {

// The program's folder, ending in '/'; "./" when the system cannot tell.
std::string binaryFolder();

}  // namespace platform::sdl
