#include "gui/port/FontFiles.h"

#include "gui/port/FileStream.h"
#include "platform/base/Firmware.h"

namespace {

struct FONT_FILE_ENTRY : PoolObject {
  EFI_GUID FileGuid;
  ByteBuffer Data;
  Typeface Face;
};

constexpr EFI_GUID FONT_FILES[] = {FONT_REGULAR, FONT_BOLD, FONT_LIGHT};

FONT_FILE_ENTRY* gFontFiles[std::size(FONT_FILES)];
UINTN gFontFileCount;

// Built in place and never destroyed, so that there is always a face to answer, if only a closed one.
Typeface& BuiltInFace() {
  alignas(Typeface) static std::byte Storage[sizeof(Typeface)];
  static Typeface* const Face = ::new (Storage) Typeface;
  return *Face;
}

Typeface& OpenBuiltInFace() {
  Typeface& Face = BuiltInFace();
  if (Face.IsOpen()) return Face;
  ByteBuffer NotNeededForMemory;
  if (auto Stream = FileStreamOpen(BUILT_IN_FONT_NAME)) Face.Open(Stream->Contents(NotNeededForMemory));
  return Face;
}

}  // namespace

void LoadFontFiles() {
  ReleaseFontFiles();
  for (const EFI_GUID& FileGuid : FONT_FILES) {
    PoolPtr<FONT_FILE_ENTRY> Entry{new FONT_FILE_ENTRY};
    if (!Entry || EFI_ERROR(ReadRawSectionFromVolumes(FileGuid, Entry->Data))) continue;
    if (!Entry->Face.Open(Entry->Data.Span(), gFontFileCount > 0 ? &gFontFiles[0]->Face : nullptr)) continue;
    Entry->FileGuid = FileGuid;
    gFontFiles[gFontFileCount++] = Entry.Release();
  }
}

void ReleaseFontFiles() {
  while (gFontFileCount > 0) delete std::exchange(gFontFiles[--gFontFileCount], nullptr);
  BuiltInFace().Close();
}

Typeface& FindTypeface(const EFI_GUID* FontGuid) {
  for (FONT_FILE_ENTRY* Entry : std::span{gFontFiles, gFontFileCount}) {
    if (FontGuid && Entry->FileGuid == *FontGuid) return Entry->Face;
  }
  return gFontFileCount > 0 ? gFontFiles[0]->Face : OpenBuiltInFace();
}
