// A list whose records never move, so that the setup screens may point at them while forms come and go.
#pragma once

#include "platform/base/Vector.h"

template <class T>
class StableList {
 public:
  // Goes by index, so records may be appended during a walk.
  class Iterator {
   public:
    explicit Iterator(const StableList& Walked) : List(Walked) {}
    T& operator*() const { return List[Index]; }
    void operator++() { ++Index; }
    bool operator==(std::nullptr_t) const { return Index >= List.Size(); }

   private:
    const StableList& List;
    UINTN Index = 0;
  };

  UINTN Size() const { return Count; }
  bool Empty() const { return Count == 0; }
  T& operator[](UINTN Index) const { return *Slots[Index]; }
  Iterator begin() const { return Iterator{*this}; }
  std::nullptr_t end() const { return nullptr; }

  // The stored record, or null.
  [[nodiscard]] T* Append(T Record) {
    if (Count == Slots.Size()) {
      PoolPtr<T> Slot = MakePool<T>();
      if (!Slot || !Slots.Append(std::move(Slot))) return nullptr;
    }
    return &(*Slots[Count++] = std::move(Record));
  }

  // Empties the list but keeps its records, blank, for whoever still points at one. Append fills them again.
  void Blank() {
    while (Count > 0) *Slots[--Count] = T{};
  }

  void Clear() {
    Count = 0;
    Slots.Clear();
  }

 private:
  Vector<PoolPtr<T>> Slots;
  UINTN Count = 0;
};
