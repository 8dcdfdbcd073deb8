#include "platform/base/File.h"

#include <algorithm>

#include "platform/base/Protocol.h"

ScopedFile ScopedFile::OpenRoot(EFI_HANDLE Volume) {
  auto* FileSystem = ProtocolOn<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>(Volume);
  ScopedFile Root;
  if (FileSystem && EFI_ERROR(FileSystem->OpenVolume(FileSystem, &Root.File))) Root.File = nullptr;
  return Root;
}

ScopedFile ScopedFile::Open(const CHAR16* Path, UINT64 Mode) const {
  ScopedFile Opened;
  if (File && EFI_ERROR(File->Open(File, &Opened.File, Path, Mode, 0))) Opened.File = nullptr;
  return Opened;
}

void* ScopedFile::ReadInfo(const EFI_GUID& Type, UINTN MinimumSize) const {
  UINTN Size = 0;
  if (!File || File->GetInfo(File, &Type, &Size, nullptr) != EFI_BUFFER_TOO_SMALL) return nullptr;
  auto Info = AllocArray<UINT8>(std::max(Size, MinimumSize) + sizeof(CHAR16));
  return Info && !EFI_ERROR(File->GetInfo(File, &Type, &Size, Info.Get())) ? Info.Release() : nullptr;
}
