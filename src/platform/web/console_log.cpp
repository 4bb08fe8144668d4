/*
 * Passes log lines to the page's script with an explicit byte length, because a string_view need
 * not end in a zero.
 */
#include "platform/web/console_log.h"

#include <emscripten.h>

#include <string>

namespace platform::web {

EM_JS(void, pageLogLine, (const char* text, int size), { Module.slotPage.logLine(UTF8ToString(text, size)); });

EM_JS(void, pageDownloadLog, (), { Module.slotPage.downloadLog(); });

void downloadLog() { pageDownloadLog(); }

void ConsoleLog::line(std::string_view text) { pageLogLine(text.data(), static_cast<int>(text.size())); }

}  // namespace platform::web
