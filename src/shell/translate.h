#pragma once
// Picks a label's text for the device language when its screen starts. The laid-out
// text holds the variants "English|Portuguese|Spanish"; a text without a bar is the
// same in every language.

#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/label.h"

namespace shell {

class Translate : public platform::Component {
 public:
  enum class Language { English = 0, Portuguese = 1, Spanish = 2 };

  platform::Handle<platform::Label> texto;
  Language systemLanguage = Language::English;

  void SetLanguage();
  void Refresh();
  void TranslateText(platform::Label* textRef);

  // The language for a device's two-letter code: Catalan speakers read the Spanish part.
  static Language languageFor(std::string_view deviceLanguage);
  // The part of `variants` that `language` reads, as TranslateText picks it, without its log lines.
  static std::string part(std::string_view variants, Language language);

  std::string_view typeName() const override { return "Translate"; }
  bool needsTick() const override { return false; }

 protected:
  void start() override {
    SetLanguage();
    Refresh();
  }
};

}  // namespace shell
