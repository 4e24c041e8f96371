/*
 * Records dialogs and toasts in the log it is given and hands addresses to an external program.
 * openUrl() decides what may be opened, start() launches the opener without waiting, and update()
 * later collects its exit status, so a failure can surface frames after openUrl() returned true.
 * openers_ holds the processes not yet collected.
 */
#include "platform/services/LocalDevice.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "platform/core/AssetPath.h"
#include "platform/core/Log.h"

extern char** environ;

namespace engine {

LocalDevice::LocalDevice(ServiceLog& log, bool headless, std::string opener)
    : log_(log), headless_(headless), opener_(std::move(opener)) {}

// One last collection that does not block: openers still running are left to themselves. It may
// append a toast, so the log must outlive this object.
LocalDevice::~LocalDevice() { update(); }

void LocalDevice::showExitDialog() {
  Log::info("device: exit dialog");
  log_.append({{"kind", "exitDialog"}});
}

void LocalDevice::showToast(const std::string& text) {
  Log::info("device: toast \"" + text + "\"");
  nlohmann::ordered_json entry;
  entry["kind"] = "toast";
  entry["text"] = text;
  log_.append(std::move(entry));
}

bool LocalDevice::isOpenableAddress(std::string_view address) {
  if (!address.starts_with("https://") && !address.starts_with("http://")) return false;
  std::size_t rest = address.find("://") + 3;
  if (rest >= address.size()) return false;
  // Judged as unsigned bytes: where char is signed, the bytes of UTF-8 text above 0x7f would be
  // negative and fail the first test.
  return std::none_of(address.begin(), address.end(), [](char ch) {
    auto c = static_cast<unsigned char>(ch);
    return c <= 0x20 || c == 0x7f || ch == '"' || ch == '\'' || ch == '\\' || ch == '`';
  });
}

bool LocalDevice::openUrl(std::string_view address) {
  std::string text(address), target = text, refusal;
  // Without "://" the text counts as a page name, so "mailto:x" is refused as a missing page.
  // Empty text goes on to the address test, which refuses it.
  if (!text.empty() && text.find("://") == std::string::npos) {
    // One of the game's own pages.
    std::filesystem::path file = text.starts_with("pages/") ? AssetPath::resolve(assetsDir_, text) : std::filesystem::path();
    std::error_code ec;
    if (file.empty() || assetsDir_.empty() || !std::filesystem::is_regular_file(file, ec)) {
      refusal = "the game has no such page";
    } else {
      target = fileAddress(std::filesystem::absolute(file, ec).lexically_normal());
    }
  } else if (!isOpenableAddress(address)) {
    refusal = "only http and https addresses without spaces are opened";
  }
  if (!refusal.empty()) {
    Log::error("device: not opening \"" + text + "\": " + refusal);
    showToast(cannotOpenText(text));
    return false;
  }
  // Comes after the refusals, so a headless run rejects the same addresses as one with a window.
  if (headless_) {
    Log::info("device: open address " + text + " (headless: not opened)");
    return true;
  }
  return start(text, target);
}

bool LocalDevice::start(const std::string& address, std::string target) {
#ifdef __EMSCRIPTEN__
  // A page has no programs to start: the web backend opens addresses through the browser.
  (void)target;
  Log::error("device: cannot open " + address + ": no address opener in this build");
  showToast(cannotOpenText(address));
  return false;
#else
  // The address is one argument of the opener, started directly: no shell ever reads it.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // The browser gets standard input, output and error only. Our own files are opened close-on-exec,
  // but the libraries underneath (audio, video, the GL driver) open theirs as they please.
#ifdef __GLIBC__
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
  // argv needs writable strings, hence the copy here and target being taken by value.
  std::string program = opener_;
  char* argv[] = {program.data(), target.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp searches PATH and returns the error number itself, so rc goes to strerror and
  // errno is not read.
  int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    Log::error("device: cannot start " + opener_ + " to open " + address + ": " + std::strerror(rc));
    showToast(cannotOpenText(address));
    return false;
  }
  Log::info("device: open address " + address + (target == address ? "" : " (" + target + ")"));
  openers_.push_back({pid, address});
  return true;
#endif
}

std::string LocalDevice::fileAddress(const std::filesystem::path& file) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "file://";
  for (char ch : file.string()) {
    // A space, 0x20, splits into 2 and 0 and becomes %20. The unsigned value keeps isalnum and the
    // table index valid for bytes above 0x7f.
    auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c) || ch == '/' || ch == '-' || ch == '.' || ch == '_' || ch == '~') {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string LocalDevice::cannotOpenText(std::string_view address) {
  return "Could not open " + std::string(address);
}

void LocalDevice::finished(const Opener& opener, int status) {
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
  // xdg-open starts and then finds no browser, or the desktop refuses the address.
  Log::error("device: " + opener_ + " could not open " + opener.address +
             (WIFEXITED(status) ? " (exit status " + std::to_string(WEXITSTATUS(status)) + ")" : " (killed)"));
  showToast(cannotOpenText(opener.address));
}

void LocalDevice::update() {
  std::vector<Opener> running;
  for (const Opener& o : openers_) {
    int status = 0;
    // Zero means still running, so the opener is kept for the next call. ECHILD means there is no
    // such child to wait for, so it is dropped without a report.
    pid_t r = waitpid(o.pid, &status, WNOHANG);
    if (r == o.pid) {
      finished(o, status);
    } else if (!(r < 0 && errno == ECHILD)) {
      running.push_back(o);
    }
  }
  openers_ = std::move(running);
}

void LocalDevice::waitForOpeners() {
  for (const Opener& o : openers_) {
    int status = 0;
    pid_t r = 0;
    // A signal can interrupt the blocking wait, which is then repeated for the same process.
    while ((r = waitpid(o.pid, &status, 0)) < 0 && errno == EINTR) {
    }
    if (r == o.pid) finished(o, status);
  }
  openers_.clear();
}

}  // namespace engine
