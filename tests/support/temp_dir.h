// Shared test support: a fresh temporary directory per test, whole-file reads
// and writes, and the descriptors the process holds.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// A new directory under $TMPDIR (or /tmp), removed with its content at the end.
// path ends with '/', so file names can be appended directly.
struct TempDir {
  static std::string Made() {
    const char* base = getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/duduzu-XXXXXX";
    return mkdtemp(pattern.data()) ? pattern + "/" : "";
  }
  ~TempDir() { std::filesystem::remove_all(path); }
  std::string operator/(const std::string& name) const { return path + name; }
  const std::string path = Made();
};

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadFile(const std::string& path) {
  return {std::istreambuf_iterator<char>(std::ifstream(path, std::ios::binary).rdbuf()), {}};
}

// Everything written to the stream so far (a file, read again through its descriptor).
inline std::string StreamText(FILE* f) {
  fflush(f);
  return ReadFile("/proc/self/fd/" + std::to_string(fileno(f)));
}

// Number of open descriptors of the process.
inline long OpenFdCount() {
  return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {});
}
