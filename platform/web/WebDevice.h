#pragma once
// The web page's device: the desktop's (DesktopDevice), with the browser's download and file
// chooser for the files a player takes away and brings (the save's export and import).

#include "platform/desktop/DesktopDevice.h"

namespace engine {

class WebDevice : public DesktopDevice {
 public:
  WebDevice(Engine& engine, std::function<void()> shake, std::function<VideoResult(const std::string&)> video,
            int graphicsMemoryMegabytes);

  /// Downloads the file under its own name.
  bool offerFile(const std::filesystem::path& file) override;
  /// Opens the browser's file chooser; the chosen file is written to `destination` whole (under
  /// another name first, then renamed), so that a reader never sees half of it.
  bool chooseFile(const std::filesystem::path& destination) override;
  /// As the browser says of its main pointer: a finger (coarse) on phones and tablets.
  bool touchScreen() const override { return touchScreen_; }

 private:
  bool touchScreen_;
};

}  // namespace engine
