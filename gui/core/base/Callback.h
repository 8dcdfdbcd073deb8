// Holds a small lambda, such as [this] { ... }, without allocating. Calling an empty one does nothing.
#pragma once

#include <new>
#include <type_traits>

template <class... Arguments>
class Callback {
 public:
  constexpr Callback() = default;

  template <class Function>
  requires std::is_invocable_v<const Function&, Arguments...> Callback(Function Body) : Invoke(&InvokeAs<Function>) {
    static_assert(sizeof(Function) <= sizeof(Captures) && std::is_trivially_copyable_v<Function>,
                  "capture at most two pointers or numbers");
    ::new (Captures) Function(Body);
  }

  explicit operator bool() const { return Invoke != nullptr; }

  void operator()(Arguments... Args) const {
    if (Invoke) Invoke(Captures, Args...);
  }

 private:
  template <class Function>
  static void InvokeAs(const void* Stored, Arguments... Args) {
    const Function Body = *static_cast<const Function*>(Stored);  // a copy, since it may replace or destroy its holder
    Body(Args...);
  }

  void (*Invoke)(const void*, Arguments...) = nullptr;
  void* Captures[2] = {};
};
