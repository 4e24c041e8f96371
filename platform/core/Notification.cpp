/*
 * Keeps an ordered list of handlers and calls them in turn, while letting them subscribe and
 * unsubscribe during the call. The notification owns the list; each Subscription holds only a weak
 * pointer and an id, so a token may outlive its notification.
 */
#include "platform/core/Notification.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/core/Log.h"

namespace engine {

struct NotificationList {
  struct Entry {
    uint64_t id;
    std::shared_ptr<Notification::Handler> handler;
  };
  std::vector<Entry> entries;
  // Ids start at 1 and are not reused, so the 0 of an empty token matches no entry.
  uint64_t nextId = 1;

  void remove(uint64_t id) {
    entries.erase(std::remove_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; }),
                  entries.end());
  }
};

Notification::Subscription::Subscription(Subscription&& other) noexcept
    : list_(std::move(other.list_)), id_(std::exchange(other.id_, 0)) {}

Notification::Subscription& Notification::Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    // Ends the subscription held so far; overwriting it would leave that handler subscribed with
    // no token to remove it.
    reset();
    list_ = std::move(other.list_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void Notification::Subscription::reset() {
  // Once the notification is gone the lock fails and there is nothing to remove.
  if (auto list = list_.lock()) list->remove(id_);
  list_.reset();
  id_ = 0;
}

bool Notification::Subscription::subscribed() const {
  auto list = list_.lock();
  if (!list) return false;
  return std::any_of(list->entries.begin(), list->entries.end(), [this](const auto& e) { return e.id == id_; });
}

Notification::Notification() : list_(std::make_shared<NotificationList>()) {}

Notification::~Notification() = default;

Notification::Subscription Notification::subscribe(Handler handler) {
  uint64_t id = list_->nextId++;
  list_->entries.push_back({id, std::make_shared<Handler>(std::move(handler))});
  return Subscription(list_, id);
}

void Notification::notify() {
  // The list may change while handlers run: work from the ids of this moment, and hold each
  // handler so that one unsubscribing itself does not destroy the function that is running.
  std::vector<uint64_t> ids;
  for (const auto& e : list_->entries) ids.push_back(e.id);
  // A handler may destroy the notification itself; this keeps the list alive until the loop ends.
  std::shared_ptr<NotificationList> keep = list_;
  for (uint64_t id : ids) {
    // Looked up afresh each time, as handlers may move or erase entries. With A, B and C
    // subscribed, if A removes B and adds D, then C runs next and D waits for the next notify.
    auto it = std::find_if(keep->entries.begin(), keep->entries.end(), [id](const auto& e) { return e.id == id; });
    if (it == keep->entries.end()) continue;
    std::shared_ptr<Handler> handler = it->handler;
    try {
      (*handler)();
    } catch (const std::exception& e) {
      Log::error(std::string("a notification handler failed: ") + e.what());
    } catch (...) {
      Log::error("a notification handler failed");
    }
  }
}

std::size_t Notification::subscriberCount() const { return list_->entries.size(); }

}  // namespace engine
