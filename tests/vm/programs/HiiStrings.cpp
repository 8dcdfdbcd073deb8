// The engine's string and font helpers, on the firmware's own HII services and the driver's package.

#include "engine/lib/Glyphs.h"
#include "engine/lib/HiiString.h"
#include "engine/setup/Languages.h"
#include "platform/base/Text.h"
#include "tests/vm/programs/Guest.h"

EFI_STATUS ImageEntry(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
  const auto Package = ReadOption("strings");
  if (!Package) return EFI_NOT_FOUND;
  RETURN_IF_ERROR(LocateHiiProtocols());
  RETURN_IF_ERROR(gHiiDatabase->NewPackageList(
      gHiiDatabase, reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(Package->Data()), nullptr, &gHiiHandle));

  InitializeLanguageTable();
  const EFI_STRING_ID Added = AddStringForAllLanguages(gHiiHandle, u"Added");
  for (const LANGUAGE_ENTRY& Language : Languages()) {
    Log("language ", Language.AsciiCode.Get(), " is ", static_cast<const CHAR16*>(Language.LanguageName.Get()));
    CHECK(ViewOf(GetHiiString(gHiiHandle, Added, Language.UnicodeCode.Get())) == u"Added");
  }
  CHECK(!GetHiiString(Added + 1));
  CHECK(GetStringColumns(u"A日") == 3);

  STRING_BITMAP Bitmap;
  CHECK(RenderStringBitmap(u"A b", {.Red = 0xFF}, {.Blue = 0xFF}, Bitmap) == EFI_SUCCESS);
  const auto HasInk = [&Bitmap](UINTN Cell) {
    UINTN Count = 0;
    for (UINTN Index = 0; Index < Bitmap.Width * Bitmap.Height; ++Index) {
      Count += Index % Bitmap.Width / 8 == Cell && Bitmap.Pixels[Index].Red == 0xFF;
    }
    return Count > 0;
  };
  CHECK(Bitmap.Width == 24 && HasInk(0) && !HasInk(1) && HasInk(2));
  return ChecksDone();
}
