#pragma once
// What a component needs bound before it can do its job: its public fields the layout sets,
// and what it finds at its start. Each component lists them in `requireFields`; the sweep
// test checks every component of every screen and template against its own list.
//
//   void requireFields(platform::RequiredFields& need) const override {
//     need("CreditPlate", CreditPlate);               // a handle, pointer, template or sprite: set
//     need("Reels", Reels);                           // a vector or array: not empty, every element set
//     need("Cells", Cells && Cells->childCount() == 15);  // anything more: say it as a bool
//   }

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class RequiredFields {
 public:
  void operator()(std::string_view field, bool bound) {
    if (!bound) missing_.emplace_back(field);
  }
  template <class Field>
  void operator()(std::string_view field, const Field& value) {
    (*this)(field, isSet(value));
  }

  // The fields found unbound, in the order they were listed.
  const std::vector<std::string>& missing() const { return missing_; }

 private:
  template <class Field>
  static bool isSet(const Field& value) {
    if constexpr (requires { value.begin() == value.end(); }) {
      if (value.begin() == value.end()) return false;
      for (const auto& element : value)
        if (!isSet(element)) return false;
      return true;
    } else {
      return static_cast<bool>(value);
    }
  }

  std::vector<std::string> missing_;
};

}  // namespace platform
