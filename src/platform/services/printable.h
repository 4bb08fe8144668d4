#pragma once
// Text from outside (arguments, file names) made fit for one line of a message: control
// characters are written as escapes, so a newline in an argument cannot split the line.

#include <string>
#include <string_view>

namespace platform {

std::string printable(std::string_view text);

}  // namespace platform
