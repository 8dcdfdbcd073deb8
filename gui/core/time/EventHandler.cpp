#include "gui/core/time/EventHandler.h"

#include <utility>

CEventHandler::CEventHandler(Callback<> Work) : Invoke(Work), Age(++CEventHandlerRegistry::Instance().Made) {}

// In its place among the marked ones.
void CEventHandler::MarkDirty() {
  if (Node.IsLinked()) return;
  List<CEventHandler>& Marked = CEventHandlerRegistry::Instance().Marked;
  CEventHandler* Before = nullptr;
  for (CEventHandler* Other = Marked.First(); Other && Other->Age > Age; Other = Other->Node.ItemAfter())
    Before = Other;
  Before ? Node.LinkAfter(Before->Node) : Marked.Prepend(Node);
}

CEventHandlerRegistry& CEventHandlerRegistry::Instance() {
  static CEventHandlerRegistry Registry;
  return Registry;
}

// A handler may mark others, or itself, or destroy them.
void CEventHandlerRegistry::InvokeMarked() {
  while (CEventHandler* Handler = Marked.First()) {
    Handler->Node.Unlink();
    Handler->Invoke();
  }
}
