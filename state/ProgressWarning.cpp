/*
 * Keeps one failure flag for each of two stores and shows a toast only when a failure begins while
 * both flags are clear.
 */
#include "state/ProgressWarning.h"

#include "platform/core/PreferenceStore.h"
#include "platform/services/Services.h"

namespace convoy {

bool ProgressWarning::prefsFailing_ = false;
bool ProgressWarning::saveFailing_ = false;

void ProgressWarning::watch(engine::PreferenceStore& prefs) {
  prefsFailing_ = false;
  saveFailing_ = false;
  prefs.onSavingChanged = [](const std::string& reason) { update(prefsFailing_, !reason.empty(), kNotWrittenToast); };
  // Covers a store that was already failing before the handler was set.
  if (!prefs.notSavingBecause().empty()) update(prefsFailing_, true, prefs.heldBack() ? kNotReadToast : kNotWrittenToast);
}

void ProgressWarning::saveWritten(bool written) { update(saveFailing_, !written, kNotWrittenToast); }

void ProgressWarning::update(bool& flag, bool failing, const char* toast) {
  // A failing disk fails every write: one toast until saving has worked again in between.
  if (failing && !prefsFailing_ && !saveFailing_) engine::showToast(toast);
  // Assigned after the test, since setting it earlier would make a first failure suppress its own
  // toast.
  flag = failing;
}

}  // namespace convoy
