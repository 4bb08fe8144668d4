#include "platform/web/durable_store.h"

#include <emscripten.h>
#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace platform::web {
namespace {

DurableStore* active = nullptr;  // the page reports back to the one store of the tab

}  // namespace

EM_JS(void, pageCopyStore, (), { Module.slotPage.copyStore(); });
EM_JS(int, pageCopying, (), { return Module.slotPage.copying() ? 1 : 0; });

DurableStore::DurableStore(std::unique_ptr<SettingsStore> inner, Log& log, std::string watched)
    : inner_(std::move(inner)), log_(log), watched_(std::move(watched)) {
  active = this;
  constexpr std::int32_t kUnset = INT32_MIN;
  if (const std::int32_t value = inner_->getInt(watched_, kUnset); value != kUnset) durable_ = value;
}

std::int32_t DurableStore::getInt(std::string_view key, std::int32_t fallback) const {
  return inner_->getInt(key, fallback);
}

std::vector<HistoryRow> DurableStore::history() const { return inner_->history(); }

bool DurableStore::write(std::span<const Setting> batch, const HistoryRow* row) {
  const bool written = inner_->write(batch, row);
  const auto watched = std::find_if(batch.begin(), batch.end(), [this](const Setting& s) { return s.key == watched_; });
  if (written && watched != batch.end()) copying_ = watched->value;
  // Even after a failed write: what the file holds now is what must reach the storage.
  pageCopyStore();
  return written;
}

bool DurableStore::copying() const { return pageCopying() != 0; }

void DurableStore::copied(const std::string& failure) {
  if (!failure.empty()) {
    if (!std::exchange(failing_, true))
      log_.line(
          fmt::format("Saving into the browser's storage failed ({}); the game plays on and tries again", failure));
    return;
  }
  if (std::exchange(failing_, false)) log_.line("Saving into the browser's storage works again");
  if (copying_) durable_ = copying_;
}

}  // namespace platform::web

// The page's answer to pageCopyStore, once its copy (the last of any queued) has ended.
extern "C" EMSCRIPTEN_KEEPALIVE void slot_store_copied(const char* failure) {
  if (platform::web::active) platform::web::active->copied(failure ? failure : "");
}
