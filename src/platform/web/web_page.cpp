/*
 * Carries texts between C++ and the page's script: outgoing ones as zero-terminated copies,
 * incoming ones through a heap buffer, and the probe's answer through a static string.
 */
#include "platform/web/web_page.h"

#include <emscripten.h>

#include <string>
#include <utility>

namespace platform::web {
namespace {

// Built on first use and empty until offerProbe fills it.
std::function<std::string()>& probeFunction() {
  static std::function<std::string()> probe;
  return probe;
}

}  // namespace

EM_JS(void, pageShowMessage, (const char* text), { Module.slotPage.showMessage(UTF8ToString(text)); });
EM_JS(void, pageMark, (const char* name), { performance.mark(UTF8ToString(name)); });
// The caller owns the returned buffer and must free it; the extra byte holds the terminating zero.
EM_JS(char*, pageStorageProblem, (), {
  const text = Module.slotPage.storageProblem || "";
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});

void showMessage(std::string_view text) { pageShowMessage(std::string(text).c_str()); }
void markPerformance(std::string_view name) { pageMark(std::string(name).c_str()); }

std::string storageProblem() {
  char* text = pageStorageProblem();
  std::string problem = text;
  free(text);
  return problem;
}

void offerProbe(std::function<std::string()> probe) { probeFunction() = std::move(probe); }

}  // namespace platform::web

// Called by the page's window.slotProbe(); the text lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* slot_probe() {
  static std::string last;
  const auto& probe = platform::web::probeFunction();
  // Before a probe is offered the page gets the JSON word null, as calling an empty std::function
  // would fail.
  last = probe ? probe() : "null";
  return last.c_str();
}
