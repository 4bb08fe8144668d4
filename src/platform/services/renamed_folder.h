#pragma once
// A per-user folder that the game once kept under another name: on the first start that finds
// only the old one, it is moved to the new name in one rename, so nothing is copied or lost.

#include <string>

namespace platform {

struct FolderChoice {
  std::string folder;   // the one to use, ending in '/'
  std::string logLine;  // what was done, for the log; "" when nothing was
};

// `folder` is the folder under its new name (missing, or made empty by the system a moment
// ago); `oldFolder` the same under its old name; both end in '/'. A new folder with anything
// in it wins and the old one is left alone. If the rename fails, the old folder is used and
// the log line says why. `what` names the folder in that line ("data folder").
FolderChoice takeOverOldFolder(const std::string& folder, const std::string& oldFolder, const std::string& what);

}  // namespace platform
