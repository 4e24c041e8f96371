#pragma once
// The web page's device: the desktop's (DesktopDevice), with the browser's download and file
// chooser for the files a player takes away and brings (the save's export and import).

#include "platform/desktop/DesktopDevice.h"

namespace engine {

class WebDevice : public DesktopDevice {
 public:
  using DesktopDevice::DesktopDevice;

  /// Downloads the file under its own name.
  bool offerFile(const std::filesystem::path& file) override;
  /// Opens the browser's file chooser; the chosen file is written to `destination` whole (under
  /// another name first, then renamed), so that a reader never sees half of it.
  bool chooseFile(const std::filesystem::path& destination) override;
};

}  // namespace engine
