#pragma once
// JSON read from a file a user hands a program: every error of the JSON library, from a syntax
// error to a number beyond a double, becomes one JsonTextError naming the place.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class JsonTextError : public std::runtime_error {
 public:
  JsonTextError(const std::string& what, bool cutShort) : std::runtime_error(what), cutShort_(cutShort) {}
  // The text ended where more was due: a file cut short.
  bool cutShort() const { return cutShort_; }

 private:
  bool cutShort_;
};

// "line 3, column 7: syntax error ..." for the first fault found reading `text` as JSON.
JsonTextError jsonTextError(std::string_view text);

template <class Json>
Json parseJsonText(std::string_view text) {
  try {
    return Json::parse(text);
  } catch (const nlohmann::json::exception&) {
    throw jsonTextError(text);
  }
}

}  // namespace engine
