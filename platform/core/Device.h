#pragma once
// The device the game runs on: vibration, links, quitting, full-screen video, the platform's
// name and its folders. Headless runs use HeadlessDevice, which only logs; the window uses the
// desktop one. The device's back key arrives as Key::Escape in Input.

#include <filesystem>
#include <string>

namespace engine {

enum class RuntimePlatform { Android, IOS, Desktop };

enum class VideoResult {
  Finished,   ///< Played to the end.
  Cancelled,  ///< A click, a touch or a key ended it early.
  Failed,     ///< The file could not be played; the reason is logged.
};

class Device {
 public:
  virtual ~Device() = default;

  /// Never Android or iOS here: the save folder is the desktop one.
  virtual RuntimePlatform platform() const = 0;
  /// A short buzz: the desktop shakes the camera instead.
  virtual void vibrate() = 0;
  /// Opens an address in the browser or store app.
  virtual void openUrl(const std::string& url) = 0;
  /// Ends the app after this frame.
  virtual void quit() = 0;
  /// Plays a video (a path under the assets folder) over the whole screen on black and returns
  /// when it has ended or was cancelled.
  virtual VideoResult playFullScreenVideo(const std::string& assetPath) = 0;
  /// Graphics memory in megabytes, as far as the device tells.
  virtual int graphicsMemoryMegabytes() const = 0;
  /// Folder for the player's files that survive updates (the data folder).
  virtual std::filesystem::path persistentDataPath() const = 0;
  /// Shows the game on the whole screen (or in a window again); a device without a window has
  /// nothing to switch.
  virtual void setFullScreen(bool /*whole*/) {}
  virtual bool fullScreen() const { return false; }
  /// The app's own data folder; on the desktop the same data folder, so that the save file
  /// lands in a folder of the player's.
  virtual std::filesystem::path dataPath() const = 0;
  /// Hands a file of the data folder to the player as a download (the web page); false where it
  /// stays where it is for the player to take (the desktop: a folder of the player's own).
  virtual bool offerFile(const std::filesystem::path& /*file*/) { return false; }
  /// Asks the player for a file of theirs, which arrives at `destination` some frames later (the
  /// web page's file chooser); false where there is no chooser to ask through.
  virtual bool chooseFile(const std::filesystem::path& /*destination*/) { return false; }
  /// The screen is played by touch first (a phone's or tablet's browser): the on-screen controls
  /// name no keys there.
  virtual bool touchScreen() const { return false; }
};

}  // namespace engine
