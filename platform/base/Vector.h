// A growable array in pool memory. Whatever may allocate answers false when it cannot, and then changes nothing.
#pragma once

#include "platform/base/Bytes.h"
#include "platform/base/Pool.h"

template <class T>
class Vector {
 public:
  static constexpr UINTN NotFound = ~UINTN{0};

  constexpr Vector() = default;
  Vector(Vector&& Other) { Swap(Other); }
  Vector& operator=(Vector&& Other) {
    Vector{std::move(Other)}.Swap(*this);
    return *this;
  }
  ~Vector() {
    Truncate(0);
    FreePool(Items);
  }

  // Takes over an array that a firmware service allocated.
  static Vector Adopt(T* PoolArray, UINTN Length) {
    Vector Result;
    Result.Items = PoolArray;
    Result.Count = Result.Capacity = PoolArray ? Length : 0;
    return Result;
  }

  // Gives the array away; the receiver frees it.
  PoolPtr<T> Release() {
    static_assert(std::is_trivially_destructible_v<T>);
    Count = Capacity = 0;
    return PoolPtr<T>{std::exchange(Items, nullptr)};
  }

  UINTN Size() const { return Count; }
  bool Empty() const { return Count == 0; }
  T* Data() { return Items; }
  const T* Data() const { return Items; }
  T& operator[](UINTN Index) { return Items[Index]; }
  const T& operator[](UINTN Index) const { return Items[Index]; }
  T& Last() { return Items[Count - 1]; }
  const T& Last() const { return Items[Count - 1]; }
  T* begin() { return Items; }
  T* end() { return Items + Count; }
  const T* begin() const { return Items; }
  const T* end() const { return Items + Count; }
  std::span<T> Span() { return {Items, Count}; }
  std::span<const T> Span() const { return {Items, Count}; }

  template <class Key>
  UINTN IndexOf(const Key& Wanted) const {
    for (UINTN Index = 0; Index < Count; ++Index) {
      if (Items[Index] == Wanted) return Index;
    }
    return NotFound;
  }
  template <class Key>
  bool Contains(const Key& Wanted) const {
    return IndexOf(Wanted) != NotFound;
  }

  [[nodiscard]] bool Reserve(UINTN Wanted) {
    if (Wanted <= Capacity) return true;
    UINTN Bytes;
    if (__builtin_mul_overflow(Wanted, sizeof(T), &Bytes)) return false;
    T* Moved = static_cast<T*>(AllocPool(Bytes));
    if (!Moved) return false;
    Relocate(Moved, Items, Count);
    FreePool(std::exchange(Items, Moved));
    Capacity = Wanted;
    return true;
  }

  // New elements are value-initialised: zero for plain types.
  [[nodiscard]] bool Resize(UINTN Length) {
    Truncate(Length);
    if (!Grow(Length - Count)) return false;
    if constexpr (std::is_trivial_v<T>) {
      if (Length > Count) memset(Items + Count, 0, (Length - Count) * sizeof(T));
    } else {
      for (UINTN Index = Count; Index < Length; ++Index) ::new (Items + Index) T();
    }
    Count = Length;
    return true;
  }

  [[nodiscard]] bool Append(T Value) {
    if (!Grow(1)) return false;
    ::new (Items + Count++) T(std::move(Value));
    return true;
  }

  // Values must not lie in this array.
  [[nodiscard]] bool AppendAll(std::span<const T> Values) {
    if (Values.empty()) return true;
    if (!Grow(Values.size())) return false;
    if constexpr (std::is_trivially_copyable_v<T>) {
      memcpy(Items + Count, Values.data(), Values.size_bytes());
      Count += Values.size();
    } else {
      for (const T& Value : Values) ::new (Items + Count++) T(Value);
    }
    return true;
  }

  [[nodiscard]] bool Assign(std::span<const T> Values) {
    Vector Copy;
    if (!Copy.Reserve(Values.size()) || !Copy.AppendAll(Values)) return false;
    Swap(Copy);
    return true;
  }

  [[nodiscard]] bool Insert(UINTN Index, T Value) {
    if (!Append(std::move(Value))) return false;
    for (UINTN Position = Count - 1; Position > Index; --Position) std::swap(Items[Position], Items[Position - 1]);
    return true;
  }

  // The array is whole again before the element dies, so its destructor may use the array.
  void RemoveAt(UINTN Index) {
    [[maybe_unused]] T Removed = std::move(Items[Index]);
    for (--Count; Index < Count; ++Index) Items[Index] = std::move(Items[Index + 1]);
    Items[Count].~T();
  }

  // Removes the first element equal to Unwanted, if there is one.
  template <class Key>
  bool Remove(const Key& Unwanted) {
    const UINTN Index = IndexOf(Unwanted);
    if (Index != NotFound) RemoveAt(Index);
    return Index != NotFound;
  }

  template <class Predicate>
  void RemoveIf(Predicate IsUnwanted) {
    UINTN Kept = 0;
    for (UINTN Index = 0; Index < Count; ++Index) {
      if (IsUnwanted(Items[Index])) continue;
      if (Kept != Index) std::swap(Items[Kept], Items[Index]);
      ++Kept;
    }
    Truncate(Kept);
  }

  // Drops the elements from Length on and keeps the memory.
  void Truncate(UINTN Length) {
    if constexpr (std::is_trivially_destructible_v<T>) {
      if (Length < Count) Count = Length;
    } else {
      while (Count > Length) Items[--Count].~T();
    }
  }

  // Drops the elements and frees the memory.
  void Clear() { Vector{}.Swap(*this); }

  void Swap(Vector& Other) {
    std::swap(Items, Other.Items);
    std::swap(Count, Other.Count);
    std::swap(Capacity, Other.Capacity);
  }

 private:
  bool Grow(UINTN Extra) {
    UINTN Needed;
    if (__builtin_add_overflow(Count, Extra, &Needed)) return false;
    return Needed <= Capacity || Reserve(Needed > 2 * Capacity ? Needed : 2 * Capacity);
  }

  static void Relocate(T* To, T* From, UINTN Length) {
    if constexpr (std::is_trivially_copyable_v<T>) {
      if (Length > 0) memcpy(To, From, Length * sizeof(T));
    } else {
      for (UINTN Index = 0; Index < Length; ++Index) {
        ::new (To + Index) T(std::move(From[Index]));
        From[Index].~T();
      }
    }
  }

  T* Items = nullptr;
  UINTN Count = 0;
  UINTN Capacity = 0;
};

using ByteBuffer = Vector<UINT8>;
