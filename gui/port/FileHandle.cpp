#include "gui/port/FileHandle.h"

#include <algorithm>

#include "platform/base/Protocol.h"
#include "platform/base/Text.h"

namespace {

constexpr std::string_view VOLUME_PREFIX = "fs";
constexpr UINTN NO_SUCH_VOLUME = 0x10000;

bool LabelStartsWith(EFI_HANDLE Volume, std::string_view Prefix) {
  const auto Info = ScopedFile::OpenRoot(Volume).GetInfo<EFI_FILE_SYSTEM_INFO>();
  if (!Info) return false;
  const auto Matches = [](char Wanted, CHAR16 Found) { return Found == Wanted || (Wanted == '_' && Found == u' '); };
  return std::ranges::mismatch(Prefix, ViewOf(Info->VolumeLabel), Matches).in1 == Prefix.end();
}

EFI_HANDLE FindVolume(std::string_view Name) {
  const auto Volumes = HandlesWith(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::Guid);
  for (EFI_HANDLE Volume : Volumes) {
    if (LabelStartsWith(Volume, Name)) return Volume;
  }
  std::string_view Rest;
  const auto Number = ParseVolumeNumber(Name, Rest);
  return Number && *Number < Volumes.Size() ? Volumes[*Number] : nullptr;
}

}  // namespace

bool StartsWithIgnoringCase(std::string_view Text, std::string_view Prefix) {
  const auto Matches = [](char Wanted, char Found) { return ToLowerAscii(Found) == Wanted; };
  return std::ranges::mismatch(Prefix, Text, Matches).in1 == Prefix.end();
}

std::optional<UINTN> ParseVolumeNumber(std::string_view Name, std::string_view& Rest) {
  if (!StartsWithIgnoringCase(Name, VOLUME_PREFIX)) return std::nullopt;
  Rest = Name;
  Rest.remove_prefix(VOLUME_PREFIX.size());
  std::optional<UINTN> Number;
  for (; !Rest.empty() && Rest[0] >= '0' && Rest[0] <= '9'; Rest.remove_prefix(1)) {
    Number = std::min(Number.value_or(0) * 10 + (Rest[0] - '0'), NO_SUCH_VOLUME);
  }
  return Number;
}

std::optional<UINT64> SeekTarget(UINT64 Position, UINT64 Size, UINT64 Offset, SeekOrigin Origin) {
  const UINT64 Base = Origin == SeekOrigin::Start ? 0 : Origin == SeekOrigin::Current ? Position : Size;
  return Offset <= Size - Base ? std::optional{Base + Offset} : std::nullopt;
}

std::optional<FileHandle> FileHandle::Open(std::string_view Name, UINT64 Mode) {
  const UINTN Colon = Name.find(':');
  if (Colon == Name.npos) return std::nullopt;
  EFI_HANDLE Volume = FindVolume({Name.data(), Colon});
  Name.remove_prefix(Colon + 1);
  return Volume ? Open(Volume, Name, Mode) : std::nullopt;
}

std::optional<FileHandle> FileHandle::Open(EFI_HANDLE Volume, std::string_view Path, UINT64 Mode) {
  const PoolString WidePath = WidenAscii(Path.empty() ? "\\" : Path);
  if (!WidePath) return std::nullopt;
  FileHandle Handle;
  Handle.File = ScopedFile::OpenRoot(Volume).Open(WidePath.Get(), Mode & (EFI_FILE_MODE_READ | EFI_FILE_MODE_WRITE));
  const auto Info = Handle.File.GetInfo<EFI_FILE_INFO>();
  if (!Info) return std::nullopt;
  Handle.FileSize = Info->FileSize;
  return Handle;
}

EFI_STATUS FileHandle::Read(ByteSpan Buffer) {
  if (Buffer.size() > FileSize - Position) return EFI_END_OF_FILE;
  UINTN Length = Buffer.size();
  RETURN_IF_ERROR(File->Read(File.Get(), &Length, Buffer.data()));
  Position += Length;
  return Length == Buffer.size() ? EFI_SUCCESS : EFI_DEVICE_ERROR;
}

EFI_STATUS FileHandle::Seek(UINT64 Offset, SeekOrigin Origin) {
  const auto Target = SeekTarget(Position, FileSize, Offset, Origin);
  if (!Target) return Origin == SeekOrigin::End ? EFI_UNSUPPORTED : EFI_NOT_FOUND;
  RETURN_IF_ERROR(File->SetPosition(File.Get(), *Target));
  Position = *Target;
  return EFI_SUCCESS;
}
