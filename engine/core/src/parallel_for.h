// Runs a loop's bodies on several threads at once, for work whose items
// share nothing (decoding pictures, say). The items are handed out one at a
// time, so a large item does not hold up a whole share of small ones.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <future>
#include <thread>
#include <vector>

#include "pp/engine/own_thread.h"

namespace pp::engine {

// Calls body(i) for every i below count, on up to as many threads as the
// machine has cores (this one among them), and returns when all are done. An
// exception from a body is thrown here once every thread has stopped.
template <typename Body>
void ParallelFor(std::size_t count, const Body& body) {
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t i = next++; i < count; i = next++) body(i);
  };
  const std::size_t cores = kThreadsAvailable ? std::max(1u, std::thread::hardware_concurrency()) : 1;
  std::vector<std::future<void>> helpers;
  for (std::size_t t = 1; t < std::min(cores, count); ++t) {
    helpers.push_back(std::async(kOwnThread, work));
  }
  std::exception_ptr failure;
  try {
    work();
  } catch (...) {
    failure = std::current_exception();
    next = count;  // the helpers stop after their current item
  }
  for (std::future<void>& helper : helpers) {
    try {
      helper.get();
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace pp::engine
