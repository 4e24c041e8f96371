#include <cstdio>

int main() {
  std::puts("convoy: engine not built yet");
  return 0;
}
