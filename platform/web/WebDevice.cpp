/*
 * Hands files between the page's in-memory file system and the player through the browser, by way
 * of temporary link and input elements driven from embedded JavaScript. It also asks once, at
 * construction, whether the main pointer is coarse, and keeps the answer.
 */
#include "platform/web/WebDevice.h"

#include <emscripten/emscripten.h>

#include <utility>

#include "platform/core/Log.h"

namespace engine {

WebDevice::WebDevice(Engine& engine, std::function<void()> shake, std::function<VideoResult(const std::string&)> video,
                     int graphicsMemoryMegabytes)
    : DesktopDevice(engine, std::move(shake), std::move(video), graphicsMemoryMegabytes),
      touchScreen_(EM_ASM_INT({ return window.matchMedia && window.matchMedia('(pointer: coarse)').matches ? 1 : 0; }) != 0) {
  Log::info(touchScreen_ ? "device: a touch screen" : "device: a mouse and keyboard");
}

bool WebDevice::offerFile(const std::filesystem::path& file) {
  // Named strings, so that the pointers from `c_str()` stay valid throughout the call below. True
  // means the download was started, not that it finished; a file that cannot be read ends in the
  // catch and gives false.
  const std::string path = file.string(), name = file.filename().string();
  return EM_ASM_INT({
    try {
      const bytes = FS.readFile(UTF8ToString($0));
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
      link.download = UTF8ToString($1);
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 60000);
      return 1;
    } catch (e) {
      console.warn('page: no download: ' + e);
      return 0;
    }
  }, path.c_str(), name.c_str()) != 0;
}

bool WebDevice::chooseFile(const std::filesystem::path& destination) {
  // Returns at once, before the player has chosen: true says only that the chooser was asked for.
  // The script copies the path into its own string first, because this one is gone when the file
  // arrives. Cancelling leaves `destination` untouched.
  const std::string path = destination.string();
  // Browsers open a chooser only shortly after the player's tap or click, which this follows.
  EM_ASM({
    const destination = UTF8ToString($0);
    const input = document.createElement('input');
    input.type = 'file';
    input.onchange = () => {
      const file = input.files && input.files[0];
      if (!file) return;
      file.arrayBuffer().then((buffer) => {
        FS.writeFile(destination + '.part', new Uint8Array(buffer));
        FS.rename(destination + '.part', destination);
      }, (e) => console.warn('page: the chosen file cannot be read: ' + e));
    };
    input.click();
  }, path.c_str());
  return true;
}

}  // namespace engine
