#pragma once
// A notification that outside services send to the game (an advert was watched, the service is
// ready). Handlers subscribe and get a Subscription; the handler stays subscribed as long as the
// Subscription lives, so a component that keeps it as a member can never be called once it is gone.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

struct NotificationList;

class Notification {
 public:
  using Handler = std::function<void()>;

  /// Ends its handler's subscription when reset or destroyed. Move-only.
  class Subscription {
   public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    /// Unsubscribes now; does nothing when not subscribed.
    void reset();
    /// Leaves the handler subscribed for as long as the notification exists; this token no
    /// longer controls it. For handlers that need nothing but the service that notifies them.
    void detach() {
      list_.reset();
      id_ = 0;
    }
    /// Still subscribed to a notification that still exists.
    bool subscribed() const;

   private:
    friend class Notification;
    Subscription(std::weak_ptr<NotificationList> list, uint64_t id) : list_(std::move(list)), id_(id) {}
    std::weak_ptr<NotificationList> list_;
    uint64_t id_ = 0;
  };

  Notification();
  ~Notification();
  Notification(const Notification&) = delete;
  Notification& operator=(const Notification&) = delete;

  /// Adds a handler, called after those subscribed before it.
  [[nodiscard]] Subscription subscribe(Handler handler);
  /// Calls every handler subscribed when the call begins, in order; one unsubscribed meanwhile
  /// (by an earlier handler) is skipped. A handler that throws is logged and the rest still run.
  void notify();
  /// Handlers subscribed now.
  std::size_t subscriberCount() const;

 private:
  std::shared_ptr<NotificationList> list_;
};

/// A subscription, by its usual name.
using Subscription = Notification::Subscription;

}  // namespace engine
