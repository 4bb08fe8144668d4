#pragma once
// What the game asks of the page it runs in (index.html and page.js): messages shown over
// the canvas, performance marks, the log's lines, what the page learned while starting.

#include <functional>
#include <string>
#include <string_view>

namespace platform::web {

// Shows `text` on the page, over the game (a bad flag, a refused second tab).
void showMessage(std::string_view text);
// performance.mark(name), for measurements taken from outside.
void markPerformance(std::string_view name);
// Why the browser's storage could not be opened before the game started; "" when it was.
std::string storageProblem();
// window.slotProbe(), when the address asks for it, returns what `probe` writes (JSON) with
// its window pixels turned into the page's CSS pixels by the page.
void offerProbe(std::function<std::string()> probe);

}  // namespace platform::web
