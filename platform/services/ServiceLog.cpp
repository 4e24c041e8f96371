#include "platform/services/ServiceLog.h"

#include "platform/core/Log.h"

namespace engine {

ServiceLog::ServiceLog(std::filesystem::path file, std::size_t fileLimitBytes) : file_(std::move(file)) {
  if (!file_.empty()) {
    out_ = std::make_unique<RotatingFile>(file_, fileLimitBytes);
    // Opened at once, so that something in the way is reported at start, not at the first request.
    std::string error;
    if (!out_->append("", &error)) {
      Log::error(error + "; the requests are only kept in memory");
      failing_ = true;
    }
    if (std::string notice = out_->takeNotice(); !notice.empty()) Log::warning(notice);
  }
}

void ServiceLog::append(nlohmann::ordered_json entry) {
  if (out_) {
    // One short line per request, on disk as soon as it is asked for.
    std::string error;
    if (!out_->append(entry.dump() + '\n', &error)) {
      if (!failing_) Log::error(error + "; the requests are only kept in memory");
      failing_ = true;
    } else {
      failing_ = false;
    }
    if (std::string notice = out_->takeNotice(); !notice.empty()) Log::warning(notice);
  }
  if (entries_.size() >= kKeptEntries) entries_.pop_front();
  entries_.push_back(std::move(entry));
  ++total_;
}

}  // namespace engine
