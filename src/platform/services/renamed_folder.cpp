/*
 * Moves a folder to its new name when nothing is in the way, and returns the folder to use with a
 * message, empty when no move was tried.
 */
#include "platform/services/renamed_folder.h"

#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "platform/services/printable.h"

namespace platform {
namespace {

std::string withoutSlash(const std::string& folder) {
  return folder.ends_with('/') ? folder.substr(0, folder.size() - 1) : folder;
}

}  // namespace

FolderChoice takeOverOldFolder(const std::string& folder, const std::string& oldFolder, const std::string& what) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (!fs::is_directory(oldFolder, error)) return {folder, ""};
  const bool newIsFree = !fs::exists(folder, error) || (fs::is_directory(folder, error) && fs::is_empty(folder, error));
  // A new folder that has contents, or cannot be examined, is left alone and used as it is.
  if (!newIsFree || error) return {folder, ""};
  // rename() replaces an empty folder in the same step, so the move is never half done.
  fs::rename(withoutSlash(oldFolder), withoutSlash(folder), error);
  if (error) {
    // After a failed move the old folder stays in use, so its files are still found.
    return {oldFolder, fmt::format("Cannot move the {} {} to {} ({}); playing on from {}", what, printable(oldFolder),
                                   printable(folder), error.message(), printable(oldFolder))};
  }
  return {folder, fmt::format("Moved the {} {} to {}", what, printable(oldFolder), printable(folder))};
}

}  // namespace platform
