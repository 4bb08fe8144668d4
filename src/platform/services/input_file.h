#pragma once
// The bytes of a file a user hands a program (a math file, a shard report): read whole, but only
// from a regular file, never blocking on a FIFO or a device, and never more than a cap.
#include <cstddef>
#include <stdexcept>
#include <string>

namespace platform {

class InputFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr std::size_t kInputFileCap = std::size_t{16} << 20;

// Throws InputFileError with the reason alone ("is not a regular file"); the caller names the file.
std::string readInputFile(const std::string& path, std::size_t capBytes = kInputFileCap);

}  // namespace platform
