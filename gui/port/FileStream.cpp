#include "gui/port/FileStream.h"

#include "embedded/BuiltInFont.h"
#include "platform/base/Protocol.h"
#include "platform/uefi/LoadedImage.h"

namespace {

constexpr std::string_view FILE_SCHEME = "file://";
constexpr std::string_view ROOT_OF_VOLUME = ":\\";

bool NamesVolume(std::string_view Path) {
  std::string_view Rest;
  return ParseVolumeNumber(Path, Rest) && Rest.starts_with(ROOT_OF_VOLUME) && Rest.size() > ROOT_OF_VOLUME.size();
}

std::optional<FileHandle> OpenOnAnyVolume(std::string_view Path, UINT64 Mode) {
  const auto* Image = ProtocolOn<EFI_LOADED_IMAGE_PROTOCOL>(gImageHandle);
  EFI_HANDLE OwnVolume = Image ? Image->DeviceHandle : nullptr;
  if (auto File = FileHandle::Open(OwnVolume, Path, Mode)) return File;
  if (NamesVolume(Path)) return FileHandle::Open(Path, Mode);
  for (EFI_HANDLE Volume : HandlesWith(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::Guid)) {
    if (Volume == OwnVolume) continue;
    if (auto File = FileHandle::Open(Volume, Path, Mode)) return File;
  }
  return std::nullopt;
}

}  // namespace

std::optional<FileStream> FileStreamOpen(std::string_view Name, UINT64 Mode) {
  if (Name == BUILT_IN_FONT_NAME) return FileStream{BuiltInFont()};
  if (!StartsWithIgnoringCase(Name, FILE_SCHEME)) return std::nullopt;
  Name.remove_prefix(FILE_SCHEME.size());
  auto File = OpenOnAnyVolume(Name, Mode);
  if (!File) return std::nullopt;
  return FileStream{std::move(*File)};
}

UINTN FileStream::Read(ByteSpan Buffer) {
  if (Handle) return EFI_ERROR(Handle->Read(Buffer)) ? 0 : Buffer.size();
  if (Buffer.size() > Data.size() - Position) return 0;
  Position += CopyBytes(Buffer, Data.subspan(Position));
  return Buffer.size();
}

EFI_STATUS FileStream::Seek(UINT64 Offset, SeekOrigin Origin) {
  if (Handle) return Handle->Seek(Offset, Origin);
  const auto Target = SeekTarget(Position, Data.size(), Offset, Origin);
  if (!Target) return EFI_INVALID_PARAMETER;
  Position = *Target;
  return EFI_SUCCESS;
}

ByteView FileStream::Contents(ByteBuffer& Storage) {
  if (!Handle) return Data;
  if (!Rewind() || !Storage.Resize(Size())) return {};
  return Storage.Span().first(Read(Storage.Span()));
}
