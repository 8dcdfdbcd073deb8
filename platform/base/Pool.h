// Pool memory and the pointer that owns it. Every allocation can fail and then gives null.
#pragma once

#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/uefi/Base.h"

void* AllocPool(UINTN Size);
void* AllocZeroPool(UINTN Size);

// Does nothing for null.
void FreePool(void* Buffer);

template <class T>
void FreePoolAndNull(T** Pointer) {
  FreePool(std::exchange(*Pointer, nullptr));
}

// A zeroed buffer of NewSize that starts with Old's bytes; Old is freed. On failure Old stays as it was.
void* ResizeBuffer(void* Old, UINTN OldSize, UINTN NewSize);

// Owns one pool allocation: an object, which it destroys, or an array of plain values.
template <class T>
class PoolPtr {
 public:
  constexpr PoolPtr() = default;
  constexpr PoolPtr(std::nullptr_t) {}
  explicit PoolPtr(T* Owned) : Pointer(Owned) {}
  template <class U>
  PoolPtr(PoolPtr<U>&& Other, std::enable_if_t<std::is_convertible_v<U*, T*>, int> = 0) : Pointer(Other.Release()) {}
  PoolPtr(PoolPtr&& Other) : Pointer(Other.Release()) {}
  PoolPtr& operator=(PoolPtr&& Other) {
    Reset(Other.Release());
    return *this;
  }
  ~PoolPtr() { Reset(); }

  T* Get() const { return Pointer; }
  T* operator->() const { return Pointer; }
  std::add_lvalue_reference_t<T> operator*() const { return *Pointer; }
  std::add_lvalue_reference_t<T> operator[](UINTN Index) const { return Pointer[Index]; }
  explicit operator bool() const { return Pointer != nullptr; }

  [[nodiscard]] T* Release() { return std::exchange(Pointer, nullptr); }

  void Reset(T* Owned = nullptr) {
    T* Old = std::exchange(Pointer, Owned);
    if (!Old) return;
    void* Block = Old;
    if constexpr (std::is_polymorphic_v<T>) Block = dynamic_cast<void*>(Old);
    if constexpr (std::is_class_v<T>) Old->~T();
    FreePool(Block);
  }

  // For a firmware service that allocates its answer: Service(..., Answer.Out()).
  T** Out() {
    Reset();
    return &Pointer;
  }
  void** OutVoid() { return reinterpret_cast<void**>(Out()); }

 private:
  T* Pointer = nullptr;
};

using PoolString = PoolPtr<CHAR16>;

template <class T, class... Arguments>
PoolPtr<T> MakePool(Arguments&&... Args) {
  void* Block = AllocZeroPool(sizeof(T));
  return PoolPtr<T>{Block ? ::new (Block) T(std::forward<Arguments>(Args)...) : nullptr};
}

// Count zeroed values.
template <class T>
PoolPtr<T> AllocArray(UINTN Count) {
  static_assert(std::is_trivially_destructible_v<T>, "use Vector for elements that own something");
  UINTN Size;
  if (__builtin_mul_overflow(Count, sizeof(T), &Size)) return nullptr;
  return PoolPtr<T>{static_cast<T*>(AllocZeroPool(Size))};
}

// Base of the classes that are made with new. When the pool is exhausted new gives null and runs no constructor.
struct PoolObject {
  static void* operator new(std::size_t Size) noexcept { return AllocZeroPool(Size); }
  static void operator delete(void* Block) { FreePool(Block); }
};
