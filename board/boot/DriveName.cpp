#include "board/boot/DriveName.h"

#include "platform/base/Protocol.h"
#include "platform/base/Text.h"
#include "platform/services/AtaIdentity.h"

namespace Board {
namespace {

struct ScsiInquiry {
  UINT8 Before[8];
  char VendorAndProduct[24];
  UINT8 After[64];
};

// The fields are padded with blanks.
PoolString Tidy(std::span<char> Field) {
  UINTN Length = 0;
  for (const char Char : Field) {
    if (Char > ' ' || (Length > 0 && Field[Length - 1] != ' ')) Field[Length++] = Char > ' ' ? Char : ' ';
  }
  if (Length > 0 && Field[Length - 1] == ' ') --Length;
  return Length > 0 ? WidenAscii({Field.data(), Length}) : nullptr;
}

PoolString AskDrive(EFI_DISK_INFO_PROTOCOL* Drive) {
  if (const auto Identity = ReadAtaIdentity(*Drive)) {
    auto Model = Identity->GetModel();
    return Tidy(Model);
  }
  ScsiInquiry Inquiry{};
  UINT32 Size = sizeof(Inquiry);
  return EFI_ERROR(Drive->Inquiry(Drive, &Inquiry, &Size)) ? nullptr : Tidy(Inquiry.VendorAndProduct);
}

}  // namespace

PoolString DriveName(const EFI_DEVICE_PATH_PROTOCOL* Path) {
  EFI_HANDLE Handle;
  if (!EFI_ERROR(gBS->LocateDevicePath(&EFI_DISK_INFO_PROTOCOL::Guid, &Path, &Handle))) {
    if (PoolString Name = AskDrive(ProtocolOn<EFI_DISK_INFO_PROTOCOL>(Handle))) return Name;
  }
  return DuplicateText(u"Disk");
}

}  // namespace Board
