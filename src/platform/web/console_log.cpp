#include "platform/web/console_log.h"

#include <emscripten.h>

#include <string>

namespace platform::web {

EM_JS(void, pageLogLine, (const char* text, int size), { Module.slotPage.logLine(UTF8ToString(text, size)); });
EM_JS(void, pageDownloadLog, (), { Module.slotPage.downloadLog(); });

void ConsoleLog::line(std::string_view text) { pageLogLine(text.data(), static_cast<int>(text.size())); }

bool logDownloadOffered() { return true; }
void downloadLog() { pageDownloadLog(); }

}  // namespace platform::web
