// The window tests run without the leak check: see tests/CMakeLists.txt. Sanitizer builds read
// their default options from this hook before main.

extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
