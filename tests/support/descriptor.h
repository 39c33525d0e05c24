// Shared test support: the descriptors the process holds, and a standard
// descriptor sent to a file for a while.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>

// Number of open descriptors of the process.
inline long OpenFdCount() {
  return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {});
}

// Points descriptor `fd` (and so the console side on it) at `path`, appending,
// while it lives; what was buffered before goes to the old file, what is
// buffered at the end to the new one.
class Descriptor {
 public:
  Descriptor(int fd, const std::string& path) : fd_(fd), saved_(dup(fd)) {
    fflush(nullptr);
    int to = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
    dup2(to, fd);
    close(to);
  }
  ~Descriptor() {
    fflush(nullptr);
    dup2(saved_, fd_);
    close(saved_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

 private:
  int fd_, saved_;
};
