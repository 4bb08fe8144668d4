/*
 * Splits text at newlines and refills only the paragraphs that are too wide, word by word, so one
 * that fits keeps its spaces and even empty text gives one line.
 */
#include "platform/sdl/text_layout.h"

namespace platform::sdl {
namespace {

void wrapParagraph(std::string_view paragraph, float maxWidth, const MeasureText& measure,
                   std::vector<std::string>& lines) {
  std::string line;
  std::size_t pos = 0;
  while (pos <= paragraph.size()) {
    std::size_t end = paragraph.find(' ', pos);
    if (end == std::string_view::npos) end = paragraph.size();
    const std::string_view word = paragraph.substr(pos, end - pos);
    pos = end + 1;
    if (word.empty()) continue;  // runs of spaces collapse where a line breaks
    if (line.empty()) {
      line = word;
      continue;
    }
    std::string candidate = line + ' ';
    candidate += word;
    // The joined line is measured, space included. With one unit a character and a width of 7, "aa
    // bbb cccc" gives "aa bbb" (6) and "cccc".
    if (measure(candidate) <= maxWidth) {
      line = std::move(candidate);
    } else {
      lines.push_back(std::move(line));
      line = word;
    }
  }
  // The last line has no word after it to push it out; a paragraph of spaces alone leaves an empty
  // one.
  lines.push_back(std::move(line));
}

}  // namespace

std::vector<std::string> breakLines(std::string_view text, float maxWidth, const MeasureText& measure) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t newline = text.find('\n', start);
    const std::string_view paragraph =
        text.substr(start, newline == std::string_view::npos ? text.size() - start : newline - start);
    if (maxWidth > 0 && measure(paragraph) > maxWidth) {
      wrapParagraph(paragraph, maxWidth, measure, lines);
    } else {
      lines.emplace_back(paragraph);
    }
    if (newline == std::string_view::npos) break;
    start = newline + 1;
  }
  return lines;
}

}  // namespace platform::sdl
