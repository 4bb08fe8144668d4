/*
 * Strips a known scheme in either letter case, then checks the whole address for blanks and
 * control bytes and the rest for a usable start.
 */
#include "platform/services/web_link.h"

#include <algorithm>
#include <cctype>

namespace platform {
namespace {

// The prefix must be given in lower case, since only the text is lowered.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char lower, char c) {
           return std::tolower(static_cast<unsigned char>(c)) == lower;
         });
}

}  // namespace

bool isWebLink(std::string_view url) {
  std::string_view rest;
  if (startsWithNoCase(url, "https://")) {
    rest = url.substr(8);
  } else if (startsWithNoCase(url, "http://")) {
    rest = url.substr(7);
  } else {
    return false;
  }
  const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= ' ' || u == 0x7f;
  });
  // A bare scheme fails as empty, and so does a third slash right after it.
  return clean && !rest.empty() && rest.front() != '/';
}

}  // namespace platform
