// Code on a stack of its own, which takes turns with the code that resumes it.
#pragma once

#include <functional>

namespace Host {

class Fiber {
 public:
  explicit Fiber(std::function<void()> Code);
  Fiber(const Fiber&) = delete;
  ~Fiber();

  // Runs the code until it yields or returns.
  void Resume();

  // From the code itself.
  void Yield();

  bool IsCurrent() const { return Current; }
  bool HasReturned() const { return Returned; }

  // The most of its stack that the code has used so far, in bytes.
  std::size_t DeepestStack() const;

 private:
  static void Enter();

  std::function<void()> Body;
  char* Stack;
  void* OwnStackPointer;
  void* CallerStackPointer = nullptr;
  const void* CallerStack = nullptr;
  std::size_t CallerStackSize = 0;
  bool Current = false;
  bool Returned = false;
};

}  // namespace Host
