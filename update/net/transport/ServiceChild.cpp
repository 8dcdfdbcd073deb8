#include "update/net/transport/ServiceChild.h"

#include "update/net/NetLog.h"

namespace {

template <class Action>
EFI_STATUS RunLogged(const CHILD_LOG_TEXTS::Step& Texts, Action Run) {
  if (Texts.Start) NetDebugPrint(Texts.Start);
  const EFI_STATUS Status = Run();
  return Texts.Failure ? LogFailure(Status, Texts.Failure) : Status;
}

}  // namespace

EFI_STATUS ServiceChildBase::Open(EFI_HANDLE Controller) {
  Close();
  RETURN_IF_ERROR(RunLogged(Texts.LocateBinding, [&] {
    return gBS->HandleProtocol(Controller, &BindingGuid, reinterpret_cast<void**>(&Binding));
  }));
  RETURN_IF_ERROR(RunLogged(Texts.CreateChild, [&] {
    RETURN_IF_ERROR(Binding->CreateChild(Binding, &Child));
    return Child ? EFI_SUCCESS : EFI_LOAD_ERROR;
  }));
  if (Texts.Created) NetDebugPrint(Texts.Created, Child);
  return RunLogged(Texts.OpenProtocol, [&] {
    RETURN_IF_ERROR(
        gBS->OpenProtocol(Child, &ProtocolGuid, &Interface, gImageHandle, Child, EFI_OPEN_PROTOCOL_BY_DRIVER));
    return Interface ? EFI_SUCCESS : EFI_LOAD_ERROR;
  });
}

EFI_STATUS ServiceChildBase::Close() {
  const EFI_HANDLE Closed = std::exchange(Child, nullptr);
  if (!Closed) return EFI_SUCCESS;
  EFI_STATUS CloseStatus = EFI_SUCCESS;
  if (std::exchange(Interface, nullptr)) {
    CloseStatus = RunLogged({Texts.CloseFailure, Texts.Closing},
                            [&] { return gBS->CloseProtocol(Closed, &ProtocolGuid, gImageHandle, Closed); });
  }
  RETURN_IF_ERROR(RunLogged({Texts.DestroyFailure, u"Debug: Destroy child\n"},
                            [&] { return Binding->DestroyChild(Binding, Closed); }));
  NetDebugPrint(u"Debug: Destroy child success\n");
  return CloseStatus;
}
