// A file or directory of a Simple File System volume that closes itself.
#pragma once

#include "platform/base/Pool.h"
#include "platform/uefi/FileSystem.h"

class ScopedFile {
 public:
  ScopedFile() = default;
  ScopedFile(ScopedFile&& Other) : File(std::exchange(Other.File, nullptr)) {}
  ScopedFile& operator=(ScopedFile&& Other) {
    std::swap(File, Other.File);
    return *this;
  }
  ~ScopedFile() {
    if (File) File->Close(File);
  }

  // Both give a closed file (false) on failure; so does opening a path in a closed one.
  static ScopedFile OpenRoot(EFI_HANDLE Volume);
  ScopedFile Open(const CHAR16* Path, UINT64 Mode) const;

  // Closes it, whether or not it could be deleted.
  bool Delete() { return File && File->Delete(std::exchange(File, nullptr)) == EFI_SUCCESS; }

  explicit operator bool() const { return File != nullptr; }
  EFI_FILE_PROTOCOL* Get() const { return File; }
  EFI_FILE_PROTOCOL* operator->() const { return File; }

  // EFI_FILE_INFO or EFI_FILE_SYSTEM_INFO, with its name terminated; null on failure.
  template <class Info>
  PoolPtr<Info> GetInfo() const {
    return PoolPtr<Info>{static_cast<Info*>(ReadInfo(Info::Guid, sizeof(Info)))};
  }

 private:
  void* ReadInfo(const EFI_GUID& Type, UINTN MinimumSize) const;

  EFI_FILE_PROTOCOL* File = nullptr;
};
