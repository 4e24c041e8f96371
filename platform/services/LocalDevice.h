#pragma once
// The device services on a desktop: the exit dialog and toasts are written to the adverts'
// ServiceLog (the advert façade is what asks for them) and the log; addresses open in the
// desktop's browser through xdg-open, or are only logged when the game runs headless. An address
// that cannot be opened (refused, no opener, or the opener reports a failure) becomes a toast
// that shows the player the address, so that a button never does nothing. An address without a
// scheme names a page the game ships (a file of its assets' pages/ folder, such as its privacy
// policy), which opens in the browser from the disk.

#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

#include "platform/services/DeviceService.h"
#include "platform/services/ServiceLog.h"

namespace engine {

class LocalDevice : public DeviceService {
 public:
  /// `opener` is the program that opens an address, given it as its only argument.
  LocalDevice(ServiceLog& log, bool headless, std::string opener = "xdg-open");
  ~LocalDevice() override;
  LocalDevice(const LocalDevice&) = delete;
  LocalDevice& operator=(const LocalDevice&) = delete;

  void showExitDialog() override;
  void showToast(const std::string& text) override;
  ScreenMetrics screen() const override { return screen_; }
  /// The window sets the real screen once it knows it.
  void setScreen(const ScreenMetrics& screen) { screen_ = screen; }
  /// Where the game's own pages are: `assetsDir`/pages.
  void setAssets(const std::filesystem::path& assetsDir) { assetsDir_ = assetsDir; }
  bool openUrl(std::string_view address) override;

  /// Collects openers that have finished, with a toast for each that failed; called once a frame.
  void update();
  /// Waits until every opener started so far has finished, as update() collects them (tests).
  void waitForOpeners();

  /// Whether `address` may be opened: http or https, no spaces, quotes or control characters.
  static bool isOpenableAddress(std::string_view address);
  /// The file:// address of a file, each byte outside the unreserved ones and "/" percent-encoded.
  static std::string fileAddress(const std::filesystem::path& file);
  /// The toast for an address that could not be opened.
  static std::string cannotOpenText(std::string_view address);

 private:
  /// Starts the opener on `target`; `address` is what the player and the log know it by.
  bool start(const std::string& address, std::string target);

  ServiceLog& log_;
  bool headless_;
  std::filesystem::path assetsDir_;
  std::string opener_;
  // A phone held sideways at 480 dpi, until a window says otherwise.
  ScreenMetrics screen_{1920, 1080, 480.0f};
  struct Opener {
    pid_t pid = 0;
    std::string address;
  };
  /// Tells the player when a finished opener failed.
  void finished(const Opener& opener, int status);
  std::vector<Opener> openers_;
};

}  // namespace engine
