#pragma once
// What --version prints: "NAME VERSION\n", with " (git COMMIT)" when the build came from a checkout.

#include <string>
#include <string_view>

namespace slot_version {

std::string versionLine(std::string_view program);

}  // namespace slot_version
