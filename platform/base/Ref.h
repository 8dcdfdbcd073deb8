// A counted reference to anything that has AddRef and Release.
#pragma once

#include <cstddef>
#include <utility>

template <class T>
class Ref {
 public:
  constexpr Ref() = default;
  constexpr Ref(std::nullptr_t) {}
  Ref(T* Shared) : Object(Shared) {
    if (Object) Object->AddRef();
  }
  Ref(const Ref& Other) : Ref(Other.Object) {}
  Ref(Ref&& Other) : Object(Other.Detach()) {}
  template <class U>
  Ref(Ref<U> Other) : Object(Other.Detach()) {}
  Ref& operator=(Ref Other) {
    std::swap(Object, Other.Object);
    return *this;
  }
  ~Ref() { Reset(); }

  // Takes over a reference that the caller already holds.
  static Ref Adopt(T* Held) {
    Ref Result;
    Result.Object = Held;
    return Result;
  }

  T* Get() const { return Object; }
  T* operator->() const { return Object; }
  T& operator*() const { return *Object; }
  explicit operator bool() const { return Object != nullptr; }
  bool operator==(const T* Other) const { return Object == Other; }

  [[nodiscard]] T* Detach() { return std::exchange(Object, nullptr); }
  void Reset() {
    if (T* Held = Detach()) Held->Release();
  }

 private:
  T* Object = nullptr;
};
