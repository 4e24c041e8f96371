#include "platform/services/ServiceLog.h"

#include <fstream>

#include "platform/core/Log.h"

namespace engine {

ServiceLog::ServiceLog(std::filesystem::path file) : file_(std::move(file)) {}

void ServiceLog::append(nlohmann::ordered_json entry) {
  if (!file_.empty()) {
    // One short line per request, opened in append mode each time: requests are rare, and a line
    // is on disk as soon as it is asked for.
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    out << entry.dump() << '\n';
    out.flush();
    if (!out) {
      if (!failing_) Log::error("cannot append to " + file_.string() + "; the requests are only kept in memory");
      failing_ = true;
    } else {
      failing_ = false;
    }
  }
  entries_.push_back(std::move(entry));
}

}  // namespace engine
