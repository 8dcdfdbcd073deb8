#include "gui/core/time/EventHandler.h"

#include <utility>

CEventHandler::CEventHandler(Callback<> Work) : Invoke(Work) {
  CEventHandlerRegistry::Instance().Handlers.Prepend(Node);
}

void CEventHandler::MarkDirty() { Marked = CEventHandlerRegistry::Instance().AnyMarked = true; }

CEventHandlerRegistry& CEventHandlerRegistry::Instance() {
  static CEventHandlerRegistry Registry;
  return Registry;
}

void CEventHandlerRegistry::InvokeMarked() {
  while (std::exchange(AnyMarked, false)) {
    Handlers.ForEach([](CEventHandler& Handler) {
      if (std::exchange(Handler.Marked, false)) Handler.Invoke();
    });
  }
}
