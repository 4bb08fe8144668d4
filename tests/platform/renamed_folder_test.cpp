/*
 * Checks how a program whose data folder got a new name takes over the folder it used before. Each
 * test lays out real files under a temporary root, calls takeOverOldFolder with the new folder,
 * the old one and a label for the log, then looks at the result and at the disk. The returned
 * choice names the folder to use from then on, and its log line is empty when nothing was moved or
 * attempted.
 */
#include "platform/services/renamed_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace platform {
namespace {

namespace fs = std::filesystem;

class RenamedFolder : public ::testing::Test {
 protected:
  // The process id in the name keeps test processes running at the same time apart. Whatever an
  // earlier run left under the same name is removed first, since a leftover folder would change
  // which case a test meets.
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("renamed-folder-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }
  // Adds a trailing slash, and the tests compare the returned folder and the log line as exact
  // strings, slash included.
  std::string at(const std::string& name) const { return (root_ / name).string() + "/"; }
  void write(const std::string& file, const std::string& text) {
    fs::create_directories((root_ / file).parent_path());
    std::ofstream(root_ / file) << text;
  }
  // A file that does not exist reads as empty text, so comparing with the expected text also
  // proves that the file is there.
  std::string read(const std::string& file) const {
    std::ifstream in(root_ / file);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fs::path root_;
};

TEST_F(RenamedFolder, OnlyTheOldFolderIsMovedWholeWithOneLogLine) {
  write("slot/slot.db", "the player's save");
  write("slot/cache/pictures/a", "picture");
  // The system has just made the new folder, empty, as it does when asked for it.
  fs::create_directories(at("samba-selva"));

  const FolderChoice choice = takeOverOldFolder(at("samba-selva"), at("slot"), "data folder");
  EXPECT_EQ(choice.folder, at("samba-selva"));
  EXPECT_EQ(choice.logLine, "Moved the data folder " + at("slot") + " to " + at("samba-selva"));
  EXPECT_EQ(read("samba-selva/slot.db"), "the player's save");
  EXPECT_EQ(read("samba-selva/cache/pictures/a"), "picture");
  EXPECT_FALSE(fs::exists(at("slot")));

  const FolderChoice again = takeOverOldFolder(at("samba-selva"), at("slot"), "data folder");
  EXPECT_EQ(again.folder, at("samba-selva"));
  EXPECT_EQ(again.logLine, "") << "the second start has nothing to move";
}

TEST_F(RenamedFolder, AMissingNewFolderIsMadeByTheMove) {
  write("slot/pictures/a", "picture");
  const FolderChoice choice = takeOverOldFolder(at("samba-selva"), at("slot"), "picture cache");
  EXPECT_EQ(choice.folder, at("samba-selva"));
  EXPECT_EQ(choice.logLine, "Moved the picture cache " + at("slot") + " to " + at("samba-selva"));
  EXPECT_EQ(read("samba-selva/pictures/a"), "picture");
}

TEST_F(RenamedFolder, ANewFolderInUseWinsAndTheOldOneIsLeftAlone) {
  // The two saves differ in text, so overwriting either one would show.
  write("slot/slot.db", "an older save");
  write("samba-selva/slot.db", "the save in play");
  const FolderChoice choice = takeOverOldFolder(at("samba-selva"), at("slot"), "data folder");
  EXPECT_EQ(choice.folder, at("samba-selva"));
  EXPECT_EQ(choice.logLine, "");
  EXPECT_EQ(read("samba-selva/slot.db"), "the save in play");
  EXPECT_EQ(read("slot/slot.db"), "an older save");
}

TEST_F(RenamedFolder, NoOldFolderChangesNothing) {
  for (const std::string& old : {at("slot"), std::string()}) {
    const FolderChoice choice = takeOverOldFolder(at("samba-selva"), old, "data folder");
    EXPECT_EQ(choice.folder, at("samba-selva"));
    EXPECT_EQ(choice.logLine, "");
  }
  // With nothing to move, the new folder is not created either: the choice is only a name.
  EXPECT_FALSE(fs::exists(at("samba-selva")));
}

TEST_F(RenamedFolder, AMoveThatFailsPlaysOnFromTheOldFolderAndSaysSo) {
  write("slot/slot.db", "the player's save");
  // The parent folder is never made, so the move has no place to go and fails with the old folder
  // untouched.
  const std::string unreachable = at("no-such-parent/samba-selva");
  const FolderChoice choice = takeOverOldFolder(unreachable, at("slot"), "data folder");
  EXPECT_EQ(choice.folder, at("slot"));
  EXPECT_EQ(choice.logLine, "Cannot move the data folder " + at("slot") + " to " + unreachable +
                                " (No such file or directory); playing on from " + at("slot"));
  EXPECT_EQ(read("slot/slot.db"), "the player's save");
}

}  // namespace
}  // namespace platform
