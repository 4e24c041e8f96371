#pragma once
// The screenshot key (F12 in the window): the picture as it stands, as a PNG in the data folder's
// Screenshots folder, named by the local date and time (convoy-2027-01-04-00-51-23.png; a second
// one in the same second gets "-2"), and a toast that says where it went or why it could not.

#include <filesystem>
#include <optional>

namespace engine {

class WindowBackend;

/// Saves the window's picture into `dataDir`/Screenshots and tells the player with a toast; the
/// file written, or none.
std::optional<std::filesystem::path> saveScreenshot(WindowBackend& window, const std::filesystem::path& dataDir);

/// The file a screenshot taken now is written to: the first free name of that second.
std::filesystem::path screenshotFile(const std::filesystem::path& folder);

}  // namespace engine
