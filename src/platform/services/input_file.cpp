/*
 * Reads a whole file through a single descriptor: readInputFile() opens it, checks its kind and
 * size, then reads until the end. Refusals are thrown as InputFileError, and Descriptor closes the
 * file on every way out.
 */
#include "platform/services/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fmt/format.h>

namespace platform {
namespace {

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  // A copy would close the same descriptor twice.
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

std::string megabytes(std::size_t bytes) { return fmt::format("{} MB", bytes >> 20); }

}  // namespace

std::string readInputFile(const std::string& path, std::size_t capBytes) {
  // O_NONBLOCK: opening a FIFO with no writer returns at once instead of waiting for one.
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (file.get() < 0) throw InputFileError(fmt::format("cannot be read: {}", std::strerror(errno)));
  struct stat status {};
  // Asks the open descriptor, not the path, so the file checked is the file read even if the path
  // is replaced meanwhile.
  if (::fstat(file.get(), &status) != 0) throw InputFileError(fmt::format("cannot be read: {}", std::strerror(errno)));
  if (S_ISDIR(status.st_mode)) throw InputFileError("is a folder");
  if (!S_ISREG(status.st_mode)) throw InputFileError("is not a regular file");
  const std::string tooLarge = fmt::format("is larger than {}", megabytes(capBytes));
  if (static_cast<std::uintmax_t>(status.st_size) > capBytes) throw InputFileError(tooLarge);
  // The file may grow while it is read: reading one byte past the cap is enough to refuse it.
  std::string text(std::min(capBytes, static_cast<std::size_t>(status.st_size)) + 1, '\0');
  std::size_t done = 0;
  for (;;) {
    if (done == text.size()) {
      if (done > capBytes) throw InputFileError(tooLarge);
      // The spare byte lets a file of unchanged size reach its end without growing the buffer.
      // Otherwise it doubles, say from 11 to 22, up to one byte past the cap.
      text.resize(std::min(capBytes + 1, done * 2));
    }
    const ssize_t got = ::read(file.get(), text.data() + done, text.size() - done);
    // A signal interrupted the read before any bytes came, so it is tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw InputFileError(fmt::format("cannot be read: {}", std::strerror(errno)));
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  text.resize(done);
  return text;
}

}  // namespace platform
