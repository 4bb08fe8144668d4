/*
 * Copies the text in one pass, byte by byte, swapping control bytes for escapes.
 */
#include "platform/services/printable.h"

#include <fmt/format.h>

namespace platform {

std::string printable(std::string_view text) {
  std::string line;
  line.reserve(text.size());
  for (const char c : text) {
    // Unsigned, because a negative char would count as below 0x20 and UTF-8 bytes from 0x80 up
    // must pass unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      line += "\\n";
    } else if (c == '\r') {
      line += "\\r";
    } else if (c == '\t') {
      line += "\\t";
    } else if (byte < 0x20 || byte == 0x7f) {
      line += fmt::format("\\x{:02x}", byte);
    } else {
      line += c;
    }
  }
  return line;
}

}  // namespace platform
