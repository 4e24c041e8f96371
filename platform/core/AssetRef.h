#pragma once
// A reference to a file under the assets folder ("audio/horn.ogg"), as scene data names it.

#include <string>

namespace engine {

struct AssetRef {
  std::string path;  ///< Relative to the assets folder; empty for none.
  bool empty() const { return path.empty(); }
  bool operator==(const AssetRef&) const = default;
};

}  // namespace engine
