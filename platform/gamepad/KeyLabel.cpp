/*
 * Fills a label with the names of bound keys: onEnable() loads the bindings and resolve() puts the
 * keys in place of the braces.
 */
#include "platform/gamepad/KeyLabel.h"

#include <cctype>

#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/gamepad/ControlBindings.h"
#include "platform/ui/Text.h"

namespace engine {

std::string KeyLabel::resolve(const ControlBindings& bindings) const {
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    // With no opening or closing brace left, `close` is npos and the rest is copied unchanged. In
    // "[{brake}]" the braces are at 1 and 7, so the name is the 5 characters between.
    std::size_t open = text.find('{', at), close = open == std::string::npos ? open : text.find('}', open);
    if (close == std::string::npos) {
      out += text.substr(at);
      break;
    }
    out += text.substr(at, open - at);
    std::string key = bindings.firstKeyLabel(std::string_view(text).substr(open + 1, close - open - 1));
    if (key.empty()) {
      out += text.substr(open, close - open + 1);
    } else {
      if (upperCase) {
        // The cast matters because toupper is undefined for a negative char.
        for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      }
      out += key;
    }
    at = close + 1;
  }
  return out;
}

void KeyLabel::onEnable() {
  Text* label = gameObject().getComponent<Text>();
  if (!label) return;
  // A touch screen has no keys to name.
  if (engine().device().touchScreen()) {
    label->text.clear();
    return;
  }
  label->text = resolve(engine().hasPrefs() ? ControlBindings::load(engine().prefs(), false) : ControlBindings());
}

}  // namespace engine
