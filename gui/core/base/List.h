// A linked list whose nodes lie inside its items: joining it cannot fail, and an item leaves it by dying.
#pragma once

template <class T>
class ListNode {
 public:
  constexpr explicit ListNode(T* Holder = nullptr) : Item(Holder) {}
  ListNode(const ListNode&) = delete;
  ListNode& operator=(const ListNode&) = delete;
  ~ListNode() { Unlink(); }

  bool IsLinked() const { return Next != this; }

  void Unlink() {
    Previous->Next = Next;
    Next->Previous = Previous;
    Previous = Next = this;
  }

  // Leaves the list it was in first.
  void LinkAfter(ListNode& Other) {
    if (&Other == this) return;
    Unlink();
    Previous = &Other;
    Next = Other.Next;
    Previous->Next = Next->Previous = this;
  }

  // The neighbours' items; null at the ends.
  T* ItemAfter() const { return Next->Item; }
  T* ItemBefore() const { return Previous->Item; }

 private:
  template <class>
  friend class List;

  T* Item;
  ListNode* Previous = this;
  ListNode* Next = this;
};

template <class T>
class List {
 public:
  bool Empty() const { return !Head.IsLinked(); }
  T* First() const { return Head.ItemAfter(); }
  T* Last() const { return Head.ItemBefore(); }

  void Prepend(ListNode<T>& Node) { Node.LinkAfter(Head); }
  void Append(ListNode<T>& Node) { Node.LinkAfter(*Head.Previous); }

  void Clear() {
    while (!Empty()) Head.Next->Unlink();
  }

  // Moves the nodes of Other, in their order, to the end of this list, however many there are.
  void TakeAll(List& Other) {
    if (Other.Empty()) return;
    ListNode<T>& First = *Other.Head.Next;
    ListNode<T>& Last = *Other.Head.Previous;
    Other.Head.Next = Other.Head.Previous = &Other.Head;
    First.Previous = Head.Previous;
    Head.Previous->Next = &First;
    Last.Next = &Head;
    Head.Previous = &Last;
  }

  // Visit may add, remove and destroy items, and may walk the list itself: a node without an item keeps the place.
  // While it runs, only ForEach may be used to read the list.
  template <class Visitor>
  void ForEach(Visitor Visit) {
    ListNode<T> Place;
    Prepend(Place);
    while (Place.IsLinked() && Place.Next != &Head) {
      ListNode<T>& Node = *Place.Next;
      Place.LinkAfter(Node);
      if (Node.Item) Visit(*Node.Item);
    }
  }

 private:
  ListNode<T> Head;
};
