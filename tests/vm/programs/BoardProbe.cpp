// Uses the board's console and variable services as the driver does, and logs the keys it is given until Esc.

#include "platform/base/Nvram.h"
#include "platform/base/Protocol.h"
#include "platform/services/KeyCode.h"
#include "platform/uefi/GraphicsOutput.h"
#include "platform/uefi/Hii.h"
#include "tests/vm/programs/Guest.h"

namespace {

void CheckFirstWideMode() {
  auto* Display = Locate<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
  PoolPtr<EFI_GRAPHICS_OUTPUT_MODE_INFORMATION> Info;
  UINTN Size;
  UINT32 Mode = 0;
  while (!EFI_ERROR(Display->QueryMode(Display, Mode, &Size, Info.Out())) && Info->HorizontalResolution != 1024) ++Mode;
  CHECK(Display->SetMode(Display, Mode) == EFI_SUCCESS);
  CHECK(Display->Mode->Info->HorizontalResolution == 1024 && Display->Mode->Info->VerticalResolution == 768);
}

UINTN GlyphWidth(CHAR16 Char) {
  const auto* Font = Locate<EFI_HII_FONT_PROTOCOL>();
  EFI_IMAGE_OUTPUT* Glyph = nullptr;
  return Font->GetGlyph(Font, Char, nullptr, &Glyph, nullptr) == EFI_SUCCESS ? Glyph->Width : 0;
}

template <class T>
bool Holds(const CHAR16* Name, UINT32 Attributes, const T& Value) {
  return WriteNvramValue(Name, EFI_GLOBAL_VARIABLE, Attributes, Value) == EFI_SUCCESS &&
         SameBytes(ReadNvramVariable(Name, EFI_GLOBAL_VARIABLE).Span(), BytesOf(Value));
}

void CheckVariables() {
  Log("language ", ReadNvramText(u"PlatformLang", EFI_GLOBAL_VARIABLE).Get(), ", timeout ",
      ReadNvramValue<UINT16>(u"Timeout", EFI_GLOBAL_VARIABLE).value_or(0));
  CHECK(Holds(u"PlatformLang", VARIABLE_NV_BS_RT, "ja-JP"));
  CHECK(Holds(u"Timeout", VARIABLE_NV_BS_RT, UINT16{7}));
  CHECK(Holds(u"OsIndicationsSupported", VARIABLE_BS_RT, UINT64{1}));
  CHECK(Holds(u"BootOptionSupport", VARIABLE_BS_RT, UINT32{1}));
}

void EchoKeys() {
  auto* Keys = ProtocolOn<KEY_CODE_PROTOCOL>(gST->ConsoleInHandle);
  for (EXTENDED_KEY_DATA Key, Dropped; Key.ScanCode != SCAN_ESC;) {
    UINTN Index;
    gBS->WaitForEvent(1, &Keys->WaitForKeyEx, &Index);
    if (EFI_ERROR(Keys->ReadKeyStrokeEx(Keys, &Key))) continue;
    Log("key ", Key.ScanCode, " ", Key.UnicodeChar, " ", Hex{Key.KeyShiftState});
    while (!EFI_ERROR(Keys->ReadKeyStrokeEx(Keys, &Dropped))) continue;
  }
}

}  // namespace

EFI_STATUS ImageEntry(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
  CheckFirstWideMode();
  CheckVariables();
  CHECK(GlyphWidth(u'й') == 8 && GlyphWidth(u'語') == 16 && GlyphWidth(u'한') == 16);
  gST->ConOut->ClearScreen(gST->ConOut);
  gST->ConOut->OutputString(gST->ConOut, u"Français Русский 日本語 한국어\r\n");
  ChecksDone();
  EchoKeys();
  return EFI_SUCCESS;
}
