// The stock firmware's text font ends at Latin-1. The volume holds the other glyphs that the nine languages need.

#include "board/Services.h"
#include "platform/base/Firmware.h"
#include "platform/base/Protocol.h"
#include "platform/uefi/Hii.h"

namespace Board {
namespace {

constexpr EFI_GUID GLYPH_FILE = "8E2D47B9-0A61-4C3F-95D7-F41B6A38C20E"_guid;

}  // namespace

EFI_STATUS InstallGlyphs() {
  const auto* Database = Locate<EFI_HII_DATABASE_PROTOCOL>();
  if (!Database) return EFI_NOT_FOUND;
  ByteBuffer Glyphs;
  RETURN_IF_ERROR(ReadRawSectionFromVolumes(GLYPH_FILE, Glyphs));
  EFI_HII_HANDLE Handle;
  return Database->NewPackageList(Database, reinterpret_cast<EFI_HII_PACKAGE_LIST_HEADER*>(Glyphs.Data()), nullptr,
                                  &Handle);
}

}  // namespace Board
