/*
 * Turns a failed JSON parse into one error that a person can act on. The text is read a second
 * time by a handler that accepts every event and keeps only the fault's position and message; the
 * position becomes a line and column, and the message loses the library's own prefix.
 */
#include "engine/json_text.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {
namespace {

// Reads without building anything, to learn where the first fault is and what it is.
class FaultLocator : public nlohmann::json_sax<nlohmann::json> {
 public:
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  // A number too large for a double arrives here as well as a syntax error; returning false stops
  // the reading at the first fault.
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
    byte = position;
    what = e.what();
    return false;
  }

  std::size_t byte = 0;
  std::string what = "cannot be read as JSON";
};

// "line 3, column 7" of the byte just read.
std::string placeOf(std::string_view text, std::size_t position) {
  const std::size_t byte = std::min(position == 0 ? 0 : position - 1, text.size());
  const auto before = text.substr(0, byte);
  const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  const std::size_t lineStart = before.rfind('\n');
  const std::size_t column = lineStart == std::string_view::npos ? byte + 1 : byte - lineStart;
  return fmt::format("line {}, column {}", line, column);
}

// The library's message without its "[json.exception.parse_error.101] parse error at ...: ".
std::string problemOf(std::string what) {
  if (const auto tag = what.find("] "); what.starts_with("[json.exception.") && tag != std::string::npos) {
    what.erase(0, tag + 2);
  }
  // Tested after the tag is gone, so that "parse error" stands at the front; an out-of-range
  // message has no such part and stays whole.
  if (const auto colon = what.find(": "); what.starts_with("parse error") && colon != std::string::npos) {
    what.erase(0, colon + 2);
  }
  return what;
}

}  // namespace

JsonTextError jsonTextError(std::string_view text) {
  FaultLocator locator;
  nlohmann::json::sax_parse(text, &locator);
  // Reading the end counts as one more byte: "[1," has 3 bytes and fails at position 4.
  const bool cutShort = locator.byte > text.size();
  return {fmt::format("{}: {}", placeOf(text, locator.byte), problemOf(locator.what)), cutShort};
}

}  // namespace engine
