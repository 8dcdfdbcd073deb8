// The root of the text-mode classes: something that draws, takes input and notifies its container.
#pragma once

#include "forms/controls/base/InputEvent.h"
#include "platform/base/Bytes.h"
#include "platform/base/Pool.h"

enum ORV_NOTIFY_KIND { ORV_NOTIFY_SUBMENU, ORV_NOTIFY_MENU, ORV_NOTIFY_BUTTON, ORV_NOTIFY_VALUE, ORV_NOTIFY_PASSWORD };

struct ORV_NOTIFICATION {
  ORV_NOTIFY_KIND Kind;
  UINTN Index = 0;  // the page, button or list entry that was chosen

  // A new value or password, and where it belongs.
  UINT32 VariableIndex = 0;
  UINT32 Offset = 0;
  ByteView Value = {};
};

class ORV_OBJECT;

// A null notification says that the user cancelled.
using ORV_CALLBACK = void (*)(ORV_OBJECT* Container, ORV_OBJECT& Sender, const ORV_NOTIFICATION* Notification);

class ORV_OBJECT : public PoolObject {
 public:
  ORV_OBJECT() = default;
  ORV_OBJECT(const ORV_OBJECT&) = delete;
  virtual ~ORV_OBJECT() = default;

  // Draws into the text screen and marks its rows dirty; the caller flushes.
  virtual EFI_STATUS Draw() { return EFI_SUCCESS; }

  // EFI_UNSUPPORTED leaves the event to be offered elsewhere.
  virtual EFI_STATUS HandleAction(ORV_INPUT_EVENT&) { return EFI_UNSUPPORTED; }

  void SetCallback(ORV_OBJECT* NewContainer, ORV_CALLBACK NewCallback) {
    Container = NewContainer;
    Callback = NewCallback;
  }

 protected:
  void Notify(const ORV_NOTIFICATION& Notification) {
    if (Callback) Callback(Container, *this, &Notification);
  }
  void NotifyCancelled() {
    if (Callback) Callback(Container, *this, nullptr);
  }

 private:
  ORV_OBJECT* Container = nullptr;
  ORV_CALLBACK Callback = nullptr;
};

// A class whose behaviour may be exchanged at run time keeps it in a writable table, to which its Draw and HandleAction
// forward. Classes derived from it then see the exchange too. PopupEdit is an example.
template <class Class>
struct ORV_OBJECT_METHODS {
  EFI_STATUS (*Draw)(Class& Object);
  EFI_STATUS (*HandleAction)(Class& Object, ORV_INPUT_EVENT& Event);
};
