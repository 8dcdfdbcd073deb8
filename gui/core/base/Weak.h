// A pointer that becomes null when its object dies. Keep one wherever a view or widget is remembered but not owned.
#pragma once

#include "gui/core/base/List.h"

class WeakTarget {
 public:
  bool IsExpired() const { return Expired; }

 protected:
  ~WeakTarget() { Expire(); }

  // Clears the pointers to this object and refuses new ones.
  void Expire() {
    Expired = true;
    Watchers.Clear();
  }

 private:
  template <class>
  friend class Weak;

  List<void> Watchers;
  bool Expired = false;
};

template <class T>
class Weak {
 public:
  constexpr Weak() = default;
  Weak(T* Target) { *this = Target; }
  Weak(const Weak& Other) : Weak(Other.Get()) {}

  Weak& operator=(const Weak& Other) { return *this = Other.Get(); }
  Weak& operator=(T* Target) {
    Node.Unlink();
    Object = Target;
    WeakTarget* Watched = Target;
    if (Watched && !Watched->Expired) Watched->Watchers.Append(Node);
    return *this;
  }

  T* Get() const { return Node.IsLinked() ? Object : nullptr; }
  operator T*() const { return Get(); }
  T* operator->() const { return Get(); }

  // Answers the pointer and forgets it.
  T* Take() {
    T* Target = Get();
    Node.Unlink();
    return Target;
  }

 private:
  ListNode<void> Node;
  T* Object = nullptr;
};
