#pragma once
// Settings of the save file format that a build may want to change.

#include <string_view>

namespace convoy {

/// The library (assembly) name recorded in every save stream we write. Readers ignore it.
inline constexpr std::string_view kDefaultSaveLibraryName =
    "Convoy, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

}  // namespace convoy
