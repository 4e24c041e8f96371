#pragma once
// The error raised when code uses a scene reference that holds nothing. The engine catches it
// around every callback, logs it with the component and field, and carries on with the frame.

#include <stdexcept>
#include <string>

namespace engine {

class MissingReference : public std::runtime_error {
 public:
  explicit MissingReference(std::string field)
      : std::runtime_error("missing reference " + (field.empty() ? std::string("(unnamed)") : field)),
        field_(std::move(field)) {}
  /// The field (with list index) that was empty, or "" for a reference not bound to a field.
  const std::string& field() const { return field_; }

 private:
  std::string field_;
};

}  // namespace engine
