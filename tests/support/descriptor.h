// Shared test support: the descriptors the process holds.
#pragma once

#include <filesystem>
#include <iterator>

// Number of open descriptors of the process.
inline long OpenFdCount() {
  return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {});
}
