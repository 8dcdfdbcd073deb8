// A child of a network service binding, with its protocol opened. It is closed and destroyed with its owner.
#pragma once

#include "platform/base/Protocol.h"
#include "platform/uefi/ServiceBinding.h"

// What to log around the three steps of opening a child. Null logs nothing; a failure text may print the status.
struct CHILD_LOG_TEXTS {
  struct Step {
    const CHAR16* Failure;
    const CHAR16* Start = nullptr;
  };
  Step LocateBinding, CreateChild, OpenProtocol;
  const CHAR16* Created = nullptr;  // prints the child's handle
  const CHAR16* Closing = nullptr;
  const CHAR16* CloseFailure = nullptr;
  const CHAR16* DestroyFailure = nullptr;
};

class ServiceChildBase {
 public:
  ServiceChildBase(const ServiceChildBase&) = delete;
  ~ServiceChildBase() { Close(); }

  EFI_STATUS Open(EFI_HANDLE Controller);
  // The firmware completes the child's pending tokens before this returns.
  EFI_STATUS Close();

  explicit operator bool() const { return Interface != nullptr; }

 protected:
  ServiceChildBase(const EFI_GUID& BindingGuid, const EFI_GUID& ProtocolGuid, const CHILD_LOG_TEXTS& Texts)
      : BindingGuid(BindingGuid), ProtocolGuid(ProtocolGuid), Texts(Texts) {}

  void* Interface = nullptr;

 private:
  const EFI_GUID& BindingGuid;
  const EFI_GUID& ProtocolGuid;
  const CHILD_LOG_TEXTS& Texts;
  EFI_SERVICE_BINDING_PROTOCOL* Binding = nullptr;
  EFI_HANDLE Child = nullptr;
};

template <class Protocol>
class ServiceChild : public ServiceChildBase {
 public:
  explicit ServiceChild(const CHILD_LOG_TEXTS& Texts)
      : ServiceChildBase(Protocol::ServiceBindingGuid, Protocol::Guid, Texts) {}

  Protocol* Get() const { return static_cast<Protocol*>(Interface); }
  Protocol* operator->() const { return Get(); }
};
