// A benchmark's child process: started with its standard output on a pipe,
// read until it says a marker, and waited for, with what it used (processor
// time, peak resident memory) from the kernel's own accounts.
#pragma once

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace pp::bench {

struct Child {
  pid_t pid = 0;
  int output = -1;  // the read end of its standard output
};

// Starts `command` with standard output on a pipe.
inline Child Spawn(const std::vector<std::string>& command) {
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("no pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  Child child;
  const int spawned = posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    throw std::runtime_error("cannot start " + command[0]);
  }
  child.output = out[0];
  return child;
}

// Reads the child's output until `marker` or its end (an empty marker).
inline std::string ReadUntil(const Child& child, const std::string& marker) {
  std::string said;
  char buffer[4096];
  ssize_t got = 0;
  while ((marker.empty() || said.find(marker) == std::string::npos) &&
         (got = read(child.output, buffer, sizeof buffer)) > 0) {
    said.append(buffer, static_cast<std::size_t>(got));
  }
  return said;
}

inline double Seconds(const timeval& time) {
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
}

// Waits for the child; what it used, or an error when it failed.
inline rusage Reap(const Child& child, const std::string& name) {
  close(child.output);
  int status = 0;
  rusage usage{};
  wait4(child.pid, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(name + " failed");
  return usage;
}

}  // namespace pp::bench
