// The streams from which fonts and pictures are read: a file on a drive, or bytes in memory.
#pragma once

#include "gui/port/FileHandle.h"
#include "platform/base/Vector.h"

inline constexpr std::string_view BUILT_IN_FONT_NAME = "DroidSans.ttf";

class FileStream {
 public:
  explicit FileStream(ByteView Bytes) : Data(Bytes) {}
  explicit FileStream(FileHandle File) : Handle(std::move(File)) {}

  UINT64 Size() const { return Handle ? Handle->Size() : Data.size(); }
  // All or nothing: the size of the buffer, or 0.
  UINTN Read(ByteSpan Buffer);
  EFI_STATUS Seek(UINT64 Offset, SeekOrigin Origin);
  bool Rewind() { return !EFI_ERROR(Seek(0, SeekOrigin::Start)); }

  // The whole stream; empty on failure. A file is read into Storage, memory is not copied.
  ByteView Contents(ByteBuffer& Storage);

 private:
  ByteView Data;
  UINT64 Position = 0;
  std::optional<FileHandle> Handle;
};

// "file://path" is looked for on the driver's own volume and then on every other; "file://fsN:\path" on volume N.
// Any other name must be that of a file built into the driver.
std::optional<FileStream> FileStreamOpen(std::string_view Name, UINT64 Mode = EFI_FILE_MODE_READ);
