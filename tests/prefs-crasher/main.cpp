// prefs-crasher STORE: opens the preference store at STORE and writes values following crashplan
// until it is killed. After opening, and after every write number n has returned, it puts n on
// stdout (a native int32_t), so whoever kills it knows which writes must have survived. Exits
// only if the store fails to save.

#include <unistd.h>

#include <cstdio>

#include "platform/core/PreferenceStore.h"
#include "tests/prefs-crasher/CrashPlan.h"

namespace {

bool report(int32_t count) {
  return ::write(STDOUT_FILENO, &count, sizeof count) == static_cast<ssize_t>(sizeof count);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: prefs-crasher STORE\n");
    return 2;
  }
  engine::PreferenceStore store(argv[1], crashplan::kCompactAfterBytes);
  int32_t count = store.getInt(crashplan::kCountKey, 0);
  if (!report(count)) {
    return 2;
  }
  for (;;) {
    ++count;
    if (!crashplan::write(store, count) || !store.setInt(crashplan::kCountKey, count)) {
      return 1;
    }
    if (!report(count)) {
      return 2;
    }
  }
}
