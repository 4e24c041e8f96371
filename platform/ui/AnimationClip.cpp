/*
 * Turns clip data into motion: `load` reads and checks a clip from scene JSON, and `sample` writes
 * the values of its tracks at one time into the objects under a root. For each track `sample`
 * finds the target, has `valuesAt` blend the keys around that time, and passes the numbers to the
 * transform or a UI component. `valuesAt` relies on the key order and key widths that `load`
 * enforces. Sampling keeps no state, so a clip can be sampled at any time in any order.
 */
#include "platform/ui/AnimationClip.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace engine {

// Both sides depend on this count: `load` demands keys of this width plus the time, and `sample`
// applies a track only when its keys match it.
std::size_t AnimationTrack::valueCount(AnimatedProperty p) {
  switch (p) {
    case AnimatedProperty::Position:
    case AnimatedProperty::Scale:
    case AnimatedProperty::Rotation: return 3;
    case AnimatedProperty::AnchoredPosition:
    case AnimatedProperty::SizeDelta: return 2;
    case AnimatedProperty::Color: return 4;
    case AnimatedProperty::Alpha:
    case AnimatedProperty::FillAmount:
    case AnimatedProperty::Active: return 1;
  }
  return 1;
}

// The buffer is sized for the widest key, then cut to the count `valuesAt` reports; a track
// without keys gives an empty vector.
std::vector<float> AnimationTrack::valueAt(float time) const {
  std::size_t count = 0;
  for (const auto& key : keys) count = std::max(count, key.empty() ? 0 : key.size() - 1);
  std::vector<float> out(count);
  out.resize(valuesAt(time, out.data(), out.size()));
  return out;
}

// The result is the width of the key, not the number of floats written: with less `room` the copy
// is cut short but the full width is still returned, so a caller can tell that it did not fit.
std::size_t AnimationTrack::valuesAt(float time, float* out, std::size_t room) const {
  if (keys.empty()) return 0;
  auto values = [&](const std::vector<float>& key) {
    std::size_t n = key.empty() ? 0 : key.size() - 1;
    std::copy_n(key.begin() + 1, std::min(n, room), out);
    return n;
  };
  if (time <= keys.front()[0]) return values(keys.front());
  if (time >= keys.back()[0]) return values(keys.back());
  // The time now lies strictly between the first and last key, so the search finds a key that has
  // one before it. Of several keys at the same time the last becomes `a`, which makes equal times
  // an instant jump.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const std::vector<float>& key) { return t < key[0]; });
  const std::vector<float>& b = *next;
  const std::vector<float>& a = *(next - 1);
  if (property == AnimatedProperty::Active || b[0] <= a[0]) return values(a);
  // Keys at 0 and 0.25 holding 0.2 and 1, sampled at 0.125, give f = 0.5 and the value 0.6.
  float f = (time - a[0]) / (b[0] - a[0]);
  std::size_t n = a.size() - 1;
  for (std::size_t i = 1; i < a.size() && i <= room; ++i) out[i - 1] = a[i] + (b[i] - a[i]) * f;
  return n;
}

// Tracks are applied in list order, so the later of two tracks on the same property wins. A path
// that finds no object, or a target without the needed component, is passed over silently.
void AnimationClip::sample(GameObject& root, float time) const {
  for (const AnimationTrack& track : tracks) {
    GameObject* target = track.path.empty() ? &root : root.findChild(track.path);
    if (!target) continue;
    // Four floats hold the widest property, a colour. The count must be checked before `v` is
    // read, since a track without keys leaves it unset.
    float v[4];
    if (track.valuesAt(time, v, 4) != AnimationTrack::valueCount(track.property)) continue;
    Transform& t = target->transform();
    switch (track.property) {
      case AnimatedProperty::Position: t.setLocalPosition({v[0], v[1], v[2]}); break;
      case AnimatedProperty::Scale: t.setLocalScale({v[0], v[1], v[2]}); break;
      case AnimatedProperty::Rotation: t.setLocalEulerAngles({v[0], v[1], v[2]}); break;
      case AnimatedProperty::AnchoredPosition:
        if (auto* r = target->getComponent<UiRect>()) r->anchoredPosition = {v[0], v[1]};
        break;
      case AnimatedProperty::SizeDelta:
        if (auto* r = target->getComponent<UiRect>()) r->sizeDelta = {v[0], v[1]};
        break;
      case AnimatedProperty::Color:
        if (auto* image = target->getComponent<Image>()) image->color = {v[0], v[1], v[2], v[3]};
        else if (auto* text = target->getComponent<Text>()) text->color = {v[0], v[1], v[2], v[3]};
        break;
      // Unlike a colour track, which prefers the image, this fades both the image and the text of
      // the object, leaving red, green and blue alone.
      case AnimatedProperty::Alpha:
        if (auto* image = target->getComponent<Image>()) image->color.a = v[0];
        if (auto* text = target->getComponent<Text>()) text->color.a = v[0];
        break;
      case AnimatedProperty::FillAmount:
        if (auto* image = target->getComponent<Image>()) image->fillAmount = std::clamp(v[0], 0.0f, 1.0f);
        break;
      case AnimatedProperty::Active:
        // The root is never switched by its own clip; only descendants are.
        if (target != &root) target->setActive(v[0] > 0.5f);
        break;
    }
  }
}

// Returns an empty string on success, else a message. The clip is reset first and filled as keys
// are read, so after an error it may be partly loaded.
std::string FieldTraits<AnimationClip>::load(AnimationClip& clip, const nlohmann::json& j, FieldLoad& ctx) {
  clip = AnimationClip{};
  if (!j.is_object()) return "expected {\"name\": ..., \"tracks\": [...]}";
  bool lengthGiven = false;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    std::string err;
    if (key == "name") {
      err = FieldTraits<std::string>::load(clip.name, it.value(), ctx);
    } else if (key == "loop") {
      err = FieldTraits<bool>::load(clip.loop, it.value(), ctx);
    } else if (key == "length") {
      err = FieldTraits<float>::load(clip.length, it.value(), ctx);
      lengthGiven = true;
    } else if (key == "comment") {
      continue;
    } else if (key == "tracks") {
      if (!it.value().is_array()) return "tracks: expected a list";
      for (const auto& tj : it.value()) {
        AnimationTrack track;
        if (!tj.is_object()) return "tracks: each track is {\"path\", \"property\", \"keys\"}";
        if (tj.contains("path") && !tj["path"].is_string()) return "tracks: path must be a string";
        track.path = tj.value("path", std::string());
        if (!tj.contains("property")) return "tracks: a track needs a property";
        if (std::string e = FieldTraits<AnimatedProperty>::load(track.property, tj["property"], ctx); !e.empty())
          return "tracks: property: " + e;
        if (!tj.contains("keys") || !tj["keys"].is_array() || tj["keys"].empty()) return "tracks: a track needs keys";
        // One more than the values, for the leading time: a scale key has 4 numbers, an alpha key
        // 2.
        std::size_t want = AnimationTrack::valueCount(track.property) + 1;
        for (const auto& kj : tj["keys"]) {
          if (!kj.is_array() || kj.size() != want) {
            return "tracks: a " + FieldTraits<AnimatedProperty>::text(track.property) + " key is [time" +
                   std::string(want == 2 ? ", value]" : ", " + std::to_string(want - 1) + " values]");
          }
          std::vector<float> key;
          for (const auto& x : kj) {
            if (!x.is_number()) return "tracks: keys hold numbers";
            key.push_back(x.get<float>());
          }
          // `valuesAt` does a binary search over these times, so they must ascend; equal times are
          // accepted.
          if (!track.keys.empty() && key[0] < track.keys.back()[0]) return "tracks: key times must not go back";
          track.keys.push_back(std::move(key));
        }
        // The track that ends last sets the length: last keys at 0.25 and 0.4 give 0.4. A given
        // length stays, even if shorter than the tracks.
        if (!lengthGiven) clip.length = std::max(clip.length, track.keys.back()[0]);
        clip.tracks.push_back(std::move(track));
      }
    } else {
      err = "unknown clip key \"" + key + "\"";
    }
    if (!err.empty()) return key + ": " + err;
  }
  if (clip.name.empty()) return "a clip needs a name";
  return "";
}

}  // namespace engine
