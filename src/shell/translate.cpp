/*
 * Reduces a text of variants divided by bars to the one part a language reads. SetLanguage stores
 * the language, TranslateText applies it to a label, and part() does the cutting for both labels
 * and plain strings. The label's text is overwritten, so a caller that wants another language
 * later must keep the variants and restore them first.
 */
#include "shell/translate.h"

#include <fmt/format.h>

#include "platform/runtime.h"
#include "platform/scene_object.h"

namespace shell {
namespace {

// Characters, not bytes: the variants hold accented letters.
long characterCount(std::string_view text) {
  long count = 0;
  // In UTF-8 the bytes after the first of a character have the form 10xxxxxx and are not counted:
  // "SÃO" is 4 bytes but 3 characters.
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

long characterIndex(std::string_view text, std::size_t byte) {
  return byte == std::string_view::npos ? -1 : characterCount(text.substr(0, byte));
}

}  // namespace

Translate::Language Translate::languageFor(std::string_view deviceLanguage) {
  // The match is exact, so a longer code such as "pt-BR" would get English.
  if (deviceLanguage == "pt") return Language::Portuguese;
  if (deviceLanguage == "es" || deviceLanguage == "ca") return Language::Spanish;
  return Language::English;
}

void Translate::SetLanguage() { systemLanguage = languageFor(runtime().deviceLanguage()); }

void Translate::Refresh() {
  texto = object().get<platform::Label>();
  TranslateText(texto.get());
}

std::string Translate::part(std::string_view variants, Language language) {
  const std::size_t i1 = variants.find('|');
  if (i1 == std::string_view::npos) return std::string(variants);
  const std::size_t i2 = variants.find('|', i1 + 1);
  switch (language) {
    case Language::Portuguese:
      // With two variants, "SPIN|GIRAR", Portuguese takes everything after the only bar.
      return std::string(i2 == std::string_view::npos ? variants.substr(i1 + 1) : variants.substr(i1 + 1, i2 - i1 - 1));
    case Language::Spanish:
      // Spanish needs a second bar; without one it falls through to the first part, so
      // "SPIN|GIRAR" gives "SPIN".
      if (i2 != std::string_view::npos) return std::string(variants.substr(i2 + 1));
      break;
    case Language::English:
      break;
  }
  return std::string(variants.substr(0, i1));
}

void Translate::TranslateText(platform::Label* textRef) {
  if (!textRef) return;
  const std::string t = textRef->text;
  const std::size_t i1 = t.find('|');
  // A text with no bar is left untouched, which also makes a second call harmless once a plain
  // part has been picked.
  if (i1 == std::string::npos) return;
  const std::size_t i2 = t.find('|', i1 + 1);
  if (systemLanguage == Language::Spanish && i2 != std::string::npos) {
    platform::Log& log = runtime().log();
    log.line("textRef:" + platform::describe(*textRef));
    log.line("textString:" + t);
    log.line(fmt::format("index1:{}", characterIndex(t, i1)));
    log.line(fmt::format("index2:{}", characterIndex(t, i2)));
    log.line(fmt::format("tamanho:{}", characterCount(t)));
  }
  textRef->text = part(t, systemLanguage);
}

}  // namespace shell
