// Things that happen when a scope is left.
#pragma once

#include <type_traits>
#include <utility>

// OnExit Undo{[&] { ... }};
template <class Action>
class [[nodiscard]] OnExit {
 public:
  explicit OnExit(Action Deferred) : Run(std::move(Deferred)) {}
  OnExit(const OnExit&) = delete;
  ~OnExit() {
    if (Armed) Run();
  }

  void Cancel() { Armed = false; }

 private:
  Action Run;
  bool Armed = true;
};

// Gives a variable another value until the scope is left.
template <class T>
class [[nodiscard]] ScopedValue {
 public:
  ScopedValue(T& Target, std::type_identity_t<T> Value)
      : Variable(Target), Saved(std::exchange(Target, std::move(Value))) {}
  ScopedValue(const ScopedValue&) = delete;
  ~ScopedValue() { Variable = std::move(Saved); }

 private:
  T& Variable;
  T Saved;
};
