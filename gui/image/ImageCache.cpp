#include "gui/image/ImageCache.h"

// uthash takes its memory from the pool and leaves an entry out when there is none.
#define HASH_NONFATAL_OOM 1
#define uthash_malloc(Size) AllocPool(Size)
#define uthash_free(Block, Size) FreePool(Block)
#include <uthash.h>

#include "gui/image/ImageDecoder.h"
#include "platform/base/Firmware.h"
#include "platform/base/Protocol.h"

struct ImageCache::Entry {
  ByteBuffer Key;
  Bitmap Picture;
  UT_hash_handle Link;

  static Entry* Find(Entry* Table, ByteView Key) {
    Entry* Found;
    HASH_FIND(Link, Table, Key.data(), Key.size(), Found);
    return Found;
  }

  static Entry* Add(Entry*& Table, ByteView Key) {
    auto Added = MakePool<Entry>();
    if (!Added || !Added->Key.Assign(Key)) return nullptr;
    HASH_ADD_KEYPTR(Link, Table, Added->Key.Data(), Key.size(), Added.Get());
    return Added->Link.tbl ? Added.Release() : nullptr;
  }
};

namespace {

constexpr CHAR8 PLACEHOLDER_PATH[] = "file://invalid.png";
constexpr UINTN MAX_PATH_LENGTH = 255;

// The ids that the provider serves as frames of a sequence.
constexpr UINTN FRAME_COUNT = 28;
constexpr struct { UINT16 FirstId, LastId, IdOfFrameZero; } SEQUENCES[] = {{2384, 2414, 2385}, {2415, 2444, 2415}};

Bitmap LoadImageFromFile(std::string_view Path) {
  auto Stream = FileStreamOpen(Path);
  return Stream ? DecodeImage(std::move(*Stream)) : Bitmap{};
}

Bitmap LoadImageFromVolumeFile(const EFI_GUID& FileGuid) {
  ByteBuffer Section;
  return EFI_ERROR(ReadRawSectionFromVolumes(FileGuid, Section)) ? Bitmap{} : DecodeImage(FileStream{Section.Span()});
}

EFI_STATUS AskProvider(const EFI_GUID& Package, UINT16 ImageId, const void** Buffer, UINTN* Size) {
  const auto* Provider = Locate<PICTURE_PROVIDER_PROTOCOL>();
  if (!Provider) return EFI_NOT_FOUND;
  for (const auto& [FirstId, LastId, IdOfFrameZero] : SEQUENCES) {
    if (ImageId >= FirstId && ImageId <= LastId) {
      return Provider->GetFrame(&Package, ImageId, FRAME_COUNT, ImageId - IdOfFrameZero, Buffer, Size);
    }
  }
  return Provider->GetPicture(&Package, ImageId, Buffer, Size);
}

Bitmap LoadImageById(const EFI_GUID& Package, UINT16 ImageId) {
  const void* Buffer = nullptr;
  UINTN Size = 0;
  if (AskProvider(Package, ImageId, &Buffer, &Size) != EFI_SUCCESS || !Buffer) return {};
  return DecodeImage(FileStream{BytesAt(Buffer, Size)});
}

}  // namespace

ImageCache& ImageCache::Instance() {
  static constinit ImageCache Cache;
  static bool IsSetUp;
  if (!std::exchange(IsSetUp, true)) Cache.Placeholder = Cache.GetByPath(PLACEHOLDER_PATH);
  return Cache;
}

template <typename Loader>
const Bitmap* ImageCache::FindOrLoad(Entry*& Table, ByteView Key, Loader Load) {
  const Entry* Found = Entry::Find(Table, Key);
  return Found ? &Found->Picture : Store(Table, Key, Load());
}

const Bitmap* ImageCache::Store(Entry*& Table, ByteView Key, Bitmap Picture) {
  if (!Picture) return Placeholder;
  Entry* Slot = Entry::Find(Table, Key);
  if (!Slot) Slot = Entry::Add(Table, Key);
  if (!Slot) return Placeholder;
  Slot->Picture = std::move(Picture);
  return &Slot->Picture;
}

const Bitmap* ImageCache::GetByPath(const CHAR8* Path) {
  const std::string_view Name = Path ? Path : "";
  if (Name.size() > MAX_PATH_LENGTH) return Placeholder;
  return FindOrLoad(ByPath, BytesAt(Name.data(), Name.size()), [&] { return LoadImageFromFile(Name); });
}

const Bitmap* ImageCache::GetById(const EFI_GUID& PackageGuid, UINT16 ImageId) {
  if (ImageId == 0)
    return FindOrLoad(ByIdOrFile, BytesOf(PackageGuid), [&] { return LoadImageFromVolumeFile(PackageGuid); });
  return FindOrLoad(ByIdOrFile, BytesOf(ImageId), [&] { return LoadImageById(PackageGuid, ImageId); });
}

const Bitmap* ImageCache::SetPixels(const void* Pixels, UINTN Size, INT32 Width, INT32 Height, const EFI_GUID& Key) {
  if (!Pixels || Size == 0) return Placeholder;
  Bitmap Picture = Bitmap::Create(Width, Height);
  CopyBytes({reinterpret_cast<UINT8*>(Picture.Row(0)), Picture.Pixels().size_bytes()}, BytesAt(Pixels, Size));
  return Store(ByPixelKey, BytesOf(Key), std::move(Picture));
}
