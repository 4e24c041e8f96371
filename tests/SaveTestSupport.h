#pragma once
// Shared by the save file tests: the stream vectors kept in tests/fixtures/nrbf-vectors and a way
// to run the command-line tools.

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace save_test {

/// A scene with the save record's keeper, its default record as the game's scenes hold it.
constexpr const char* kSceneWithHandler = R"({"objects":[
  {"name":"Keeper","components":[{"type":"DataHandler","Data":
    {"isFirstTime":true,"isUnlimitedAmmo":false,"coins":300,
     "chapters":[{"isUnlock":true,"unlockLevels":0}],"continuesDaysPlaying":0,
     "Guns":[{"isUnlock":true,"Ammo":120},{"isUnlock":false,"Ammo":90},{"isUnlock":false,"Ammo":60},
             {"isUnlock":false,"Ammo":200},{"isUnlock":false,"Ammo":30}]}}]}]})";

inline std::filesystem::path vectorFolder() { return CONVOY_SOURCE_DIR "/tests/fixtures/nrbf-vectors"; }

inline std::vector<uint8_t> readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

inline void writeBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

/// Names (without extension) of every NAME.bin vector, sorted; each has a NAME.json beside it.
inline std::vector<std::string> vectorNames(std::string_view prefix = "") {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(vectorFolder(), error)) {
    const std::string stem = entry.path().stem().string();
    if (entry.path().extension() == ".bin" && stem.starts_with(prefix)) names.push_back(stem);
  }
  std::sort(names.begin(), names.end());
  return names;
}

/// vectorNames for a test that loops over the vectors: finding none fails the test, so a moved or
/// empty folder can never pass by testing nothing.
inline std::vector<std::string> requiredVectorNames(std::string_view prefix = "") {
  std::vector<std::string> names = vectorNames(prefix);
  if (names.empty()) ADD_FAILURE() << "no " << prefix << "*.bin vectors in " << vectorFolder();
  return names;
}

/// The bytes of every vector, for tests that only care about robustness.
inline std::vector<std::vector<uint8_t>> allVectorBytes() {
  std::vector<std::vector<uint8_t>> all;
  for (const std::string& name : requiredVectorNames()) all.push_back(readBytes(vectorFolder() / (name + ".bin")));
  return all;
}

inline std::string quote(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

struct CommandResult {
  int exitCode = -1;
  std::string out;  ///< Standard output; standard error is left to the test log.
};

/// Runs a shell command, feeding it `input` on stdin when given.
inline CommandResult run(const std::string& command, const std::filesystem::path& input = {}) {
  const std::string line = input.empty() ? command : command + " < " + quote(input.string());
  CommandResult result;
  FILE* pipe = ::popen(line.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
  const int status = ::pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

/// A fresh, empty folder for one test under the build folder.
inline std::filesystem::path scratchFolder(const std::string& name) {
  const std::filesystem::path folder = std::filesystem::path(CONVOY_BUILD_DIR) / "test-scratch" / name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace save_test
