/*
 * Saves the window's picture under a name made from the local time. A folder that cannot be made
 * and a picture that cannot be written end alike: a warning in the log, a toast with the reason,
 * and no path.
 */
#include "platform/runtime/Screenshots.h"

#include <ctime>
#include <string>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/WindowBackend.h"
#include "platform/services/Services.h"

namespace engine {

std::filesystem::path screenshotFile(const std::filesystem::path& folder) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H-%M-%S", &local);
  std::filesystem::path file = folder / ("convoy-" + std::string(stamp) + ".png");
  std::error_code ec;
  // The first clash gives "-2", the next "-3". When exists() itself fails it returns false, which
  // ends the search.
  for (int n = 2; std::filesystem::exists(file, ec); ++n) {
    file = folder / ("convoy-" + std::string(stamp) + "-" + std::to_string(n) + ".png");
  }
  return file;
}

std::optional<std::filesystem::path> saveScreenshot(WindowBackend& window, const std::filesystem::path& dataDir) {
  std::filesystem::path folder = dataDir / "Screenshots";
  std::error_code ec;
  // A folder that already exists is no error here and leaves `ec` clear.
  std::filesystem::create_directories(folder, ec);
  std::string error;
  if (ec) {
    error = "cannot make " + folder.string() + ": " + ec.message();
  } else {
    std::filesystem::path file = screenshotFile(folder);
    if (window.screenshot(file, error)) {
      showToast("Screenshot saved to " + file.string());
      return file;
    }
  }
  Log::warning("screenshot: " + error);
  showToast("Could not save a screenshot: " + error);
  return std::nullopt;
}

}  // namespace engine
