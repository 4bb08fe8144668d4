/*
 * Composes SVG by plain text handling, without an XML parser. The functions chain: readAsset loads
 * a part, body strips its wrapper, recolour and scopeIds rewrite it, placed wraps it in a
 * transformed group, and sprite puts the result in a fresh document. None keeps state between
 * calls.
 */
#include "art/svg_compose.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace art::svg {

std::string readAsset(const std::filesystem::path& assets, std::string_view relative) {
  const auto file = assets / relative;
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(fmt::format("cannot read art file {}", file.string()));
  std::ostringstream text;
  // An empty file sets the fail bit on text, not on in, so it comes back as an empty string.
  text << in.rdbuf();
  if (in.bad()) throw std::runtime_error(fmt::format("cannot read art file {}", file.string()));
  return std::move(text).str();
}

std::string body(std::string_view document) {
  const auto open = document.find("<svg");
  const auto openEnd = open == std::string_view::npos ? open : document.find('>', open);
  // The last closing tag is taken, so a nested svg element stays whole.
  const auto close = document.rfind("</svg>");
  if (openEnd == std::string_view::npos || close == std::string_view::npos || close < openEnd) {
    throw std::runtime_error("not an SVG document");
  }
  // With openEnd at 4 and close at 9, this copies the four characters from 5 to 8.
  return std::string(document.substr(openEnd + 1, close - openEnd - 1));
}

std::string recolour(std::string text, const Swaps& swaps) {
  // One pass, so a colour swapped in is never swapped again by a later pair.
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    // The first matching pair wins, so a longer text must come before a shorter one that begins
    // it. An empty one is skipped, since it would match everywhere and never advance.
    const auto hit = std::find_if(swaps.begin(), swaps.end(), [&](const auto& swap) {
      return !swap.first.empty() && std::string_view(text).substr(at, swap.first.size()) == swap.first;
    });
    if (hit == swaps.end()) {
      out += text[at++];
    } else {
      out += hit->second;
      at += hit->first.size();
    }
  }
  return out;
}

// Definitions and references change together, or fills would lose their gradients: with "btn-",
// url(#a) becomes url(#btn-a). The formatted strings outlive the call, as the views in Swaps
// require.
std::string scopeIds(std::string_view drawing, std::string_view prefix) {
  return recolour(std::string(drawing), {{"id=\"", fmt::format("id=\"{}", prefix)},
                                         {"url(#", fmt::format("url(#{}", prefix)},
                                         {"href=\"#", fmt::format("href=\"#{}", prefix)}});
}

std::string placed(std::string_view drawing, double x, double y, double scale, double degrees) {
  const auto turn = degrees == 0.0 ? std::string() : fmt::format(" rotate({:g})", degrees);
  // SVG applies the rightmost transform first: scale, then turn, then move.
  return fmt::format(R"~(<g transform="translate({:g} {:g}){} scale({:g})">{}</g>)~", x, y, turn, scale, drawing);
}

std::string document(double width, double height, std::string_view drawing) {
  return fmt::format(
      R"~(<svg xmlns="http://www.w3.org/2000/svg" width="{0:g}" height="{1:g}" viewBox="0 0 {0:g} {1:g}">{2}</svg>)~",
      width, height, drawing);
}

platform::Sprite sprite(std::string name, double width, double height, std::string_view drawing) {
  platform::Sprite s;
  s.name = std::move(name);
  s.svg = document(width, height, drawing);
  s.width = static_cast<float>(width);
  s.height = static_cast<float>(height);
  return s;
}

}  // namespace art::svg
