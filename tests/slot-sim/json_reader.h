/*
 * Parses a whole JSON text by recursive descent into a tree of JsonValue. A single position moves
 * forward through the text: peek skips space and looks at the next character, read picks the
 * parser for it, and the object and array parsers call read again for what they hold. Errors in
 * the syntax throw with the position reached, so a test fails at the bad spot. The accessors throw
 * as well when a field is absent or has another type.
 */
#pragma once
// Reads JSON back for the tests: strict enough that a malformed report fails to parse.

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace slotsim::testing {

// Declared first because the object and array types name it before it is complete, which lets a
// value hold further values.
struct JsonValue;
using JsonObject = std::map<std::string, JsonValue>;
using JsonArray = std::vector<JsonValue>;

struct JsonValue {
  std::variant<std::nullptr_t, bool, double, std::string, JsonArray, JsonObject> v;

  // std::get throws std::bad_variant_access when the value holds another type, so a test need not
  // check the type first.
  const JsonObject& object() const { return std::get<JsonObject>(v); }
  const JsonArray& array() const { return std::get<JsonArray>(v); }
  double number() const { return std::get<double>(v); }
  const JsonValue& operator[](const std::string& key) const {
    const auto& o = object();
    const auto it = o.find(key);
    if (it == o.end()) throw std::out_of_range("no field " + key);
    return it->second;
  }
};

class JsonReader {
 public:
  static JsonValue parse(std::string_view text) {
    JsonReader reader(text);
    JsonValue value = reader.read();
    reader.skipSpace();
    // Without this check a valid value followed by leftovers, such as "{} x", would pass.
    if (reader.at_ != text.size()) reader.fail("text after the value");
    return value;
  }

 private:
  explicit JsonReader(std::string_view text) : text_(text) {}

  [[noreturn]] void fail(const char* what) const {
    throw std::runtime_error(std::string(what) + " at " + std::to_string(at_));
  }
  void skipSpace() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\t' || text_[at_] == '\r'))
      ++at_;
  }
  // Does not consume the character, but does move past the space before it. At the end of the text
  // it throws, so callers may use the result unchecked.
  char peek() {
    skipSpace();
    if (at_ >= text_.size()) fail("unexpected end");
    return text_[at_];
  }
  void expect(char c) {
    if (peek() != c) fail("unexpected character");
    ++at_;
  }
  // Moves on only when the whole word matches. Letters right after it, as in "truex", are left for
  // the caller, whose next expected character then fails.
  bool literal(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  JsonValue read() {
    const char c = peek();
    if (c == '{') return {readObject()};
    if (c == '[') return {readArray()};
    if (c == '"') return {readString()};
    if (literal("true")) return {true};
    if (literal("false")) return {false};
    if (literal("null")) return {nullptr};
    return {readNumber()};
  }

  JsonObject readObject() {
    JsonObject object;
    expect('{');
    if (peek() == '}') return ++at_, object;
    // After a comma the loop goes straight to the next key, so a trailing comma as in {"a":1,}
    // fails on the closing brace.
    for (;;) {
      std::string key = readString();
      expect(':');
      // emplace leaves an existing key alone and reports false, which turns a repeated field into
      // an error instead of a silent loss.
      if (!object.emplace(key, read()).second) fail("duplicate key");
      if (peek() == '}') return ++at_, object;
      expect(',');
    }
  }

  JsonArray readArray() {
    JsonArray array;
    expect('[');
    if (peek() == ']') return ++at_, array;
    for (;;) {
      array.push_back(read());
      if (peek() == ']') return ++at_, array;
      expect(',');
    }
  }

  std::string readString() {
    expect('"');
    std::string out;
    while (at_ < text_.size() && text_[at_] != '"') {
      char c = text_[at_++];
      if (c == '\\') {
        if (at_ >= text_.size()) fail("bad escape");
        c = text_[at_++];
        if (c == 'n')
          c = '\n';
        else if (c == 't')
          c = '\t';
        else if (c == 'r')
          c = '\r';
        else if (c == 'u') {
          c = static_cast<char>(std::stoi(std::string(text_.substr(at_, 4)), nullptr, 16));
          at_ += 4;
        } else if (c != '"' && c != '\\' && c != '/') {
          fail("bad escape");
        }
      } else if (static_cast<unsigned char>(c) < 0x20) {
        // Only raw control characters come here; an escaped newline took the branch above and is
        // accepted.
        fail("control character in string");
      }
      out += c;
    }
    // The loop also ends when the text runs out; expect then throws, so an unclosed string is
    // never returned.
    expect('"');
    return out;
  }

  double readNumber() {
    const std::size_t start = at_;
    if (at_ < text_.size() && text_[at_] == '-') ++at_;
    const std::size_t digits = at_;
    while (at_ < text_.size() && std::string_view("0123456789.eE+-").find(text_[at_]) != std::string_view::npos) ++at_;
    // The first test comes first so that text_[digits] is not read past the end. Together they
    // refuse "-", ".5" and "+1".
    if (at_ == digits || text_[digits] < '0' || text_[digits] > '9') fail("not a value");
    std::size_t used = 0;
    const std::string number(text_.substr(start, at_ - start));
    const double value = std::stod(number, &used);
    // The scan above gathers signs and points freely, so "1-2" arrives whole; stod stops after the
    // 1, and the unused rest makes it an error.
    if (used != number.size()) fail("bad number");
    return value;
  }

  // A view, not a copy: the text must outlive the parse. The values returned own their strings.
  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace slotsim::testing
