#include "platform/base/Nvram.h"

EFI_STATUS GetVariableRealloc(const CHAR16* Name, const EFI_GUID& Guid, ByteBuffer& Value, UINT32* Attributes) {
  UINTN Size = Value.Size();
  EFI_STATUS Status = gRT->GetVariable(Name, &Guid, Attributes, &Size, Value.Data());
  if (Status == EFI_BUFFER_TOO_SMALL) {
    Status = Value.Resize(Size) ? gRT->GetVariable(Name, &Guid, Attributes, &Size, Value.Data()) : EFI_OUT_OF_RESOURCES;
  }
  Value.Truncate(EFI_ERROR(Status) ? 0 : Size);
  return Status;
}

ByteBuffer ReadNvramVariable(const CHAR16* Name, const EFI_GUID& Guid, UINT32* Attributes) {
  ByteBuffer Value;
  GetVariableRealloc(Name, Guid, Value, Attributes);
  return Value;
}

PoolPtr<CHAR8> ReadNvramText(const CHAR16* Name, const EFI_GUID& Guid) {
  ByteBuffer Value = ReadNvramVariable(Name, Guid);
  if (Value.Empty() || (Value.Last() != 0 && !Value.Append(0))) return nullptr;
  return PoolPtr<CHAR8>{reinterpret_cast<CHAR8*>(Value.Release().Release())};
}

EFI_STATUS WriteNvramVariable(const CHAR16* Name, const EFI_GUID& Guid, UINT32 Attributes, ByteView Value) {
  return gRT->SetVariable(Name, &Guid, Attributes, Value.size(), Value.data());
}
