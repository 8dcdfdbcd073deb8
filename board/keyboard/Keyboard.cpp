// The on-screen keyboard service. It looks at the pointer whenever the driver hands it over, so it needs no timer and
// never draws in the middle of the driver's work.

#include "board/Services.h"
#include "board/console/KeyCode.h"
#include "board/keyboard/Keys.h"
#include "platform/base/Protocol.h"
#include "platform/base/Text.h"
#include "platform/services/OnScreenKeyboard.h"

namespace Board {
namespace {

using KEYBOARD = ON_SCREEN_KEYBOARD_PROTOCOL;

// What the keyboard leaves free above or below it, as a share of the screen's height.
constexpr UINT32 EDGE_SHARE = 10;

// Null until SetGraphicsOutput enables a screen. Show refuses to run without one, and
// SetGraphicsOutput hides the keyboard before changing it, so a visible keyboard has a screen to
// draw on.
EFI_GRAPHICS_OUTPUT_PROTOCOL* gScreen;
Keys gKeys;
// The screen position of the picture's top left corner. Key places are relative to the picture, so
// Present adds these and SetPointerDevice subtracts them.
UINT32 gLeft, gTop;
bool gMovedByUser, gShift, gCapsLock, gButtonHeld;
// Both point into the list inside gKeys, so they must be null before that list is cleared or
// arranged anew. Hide resets them, which is why SetMode calls it first.
const Key *gHovered, *gPressed;

// Shift and Caps Lock cancel each other on letters, and Caps Lock leaves other keys alone. With
// Caps Lock on, the A key gives "A", or "a" under Shift, while the 1 key still gives "1".
CHAR16 CharacterOf(const Key& Typed) {
  const bool IsLetter = ToUpperAscii(Typed.Plain) != Typed.Plain;
  return gShift != (gCapsLock && IsLetter) ? Typed.Shifted : Typed.Plain;
}

// Down wins over hovered, so a latched Shift stays lit while the pointer is on it.
void Draw(const Key& Drawn) {
  const bool Latched = (Drawn.Plain == KEY_SHIFT && gShift) || (Drawn.Plain == KEY_CAPS_LOCK && gCapsLock);
  const KeyLook Loose = &Drawn == gHovered ? KeyLook::Hovered : KeyLook::Resting;
  gKeys.Draw(Drawn, CharacterOf(Drawn), Latched || &Drawn == gPressed ? KeyLook::Down : Loose);
}

void Present(const Rect& Area) {
  // The last argument of Blt is the length of a whole picture row in bytes. Blt needs it to step
  // from row to row when Area is a single key.
  auto* Pixels = reinterpret_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL*>(gKeys.Picture.Row(0));
  gScreen->Blt(gScreen, Pixels, EfiBltBufferToVideo, Area.Left, Area.Top, gLeft + Area.Left, gTop + Area.Top,
               Area.Width(), Area.Height(), gKeys.Picture.Width() * sizeof(Pixel));
}

void RedrawAll() {
  std::ranges::for_each(gKeys.All(), Draw);
  Present(gKeys.Picture.Bounds());
}

// Moves the hover or the press.
void MoveMark(const Key*& Mark, const Key* To) {
  // The mark changes before anything is drawn, because Draw reads gHovered and gPressed to choose
  // the look. The key left behind would otherwise be painted as still marked.
  const Key* From = std::exchange(Mark, To);
  for (const Key* Changed : {From, To}) {
    if (!Changed || From == To) continue;
    Draw(*Changed);
    Present(Changed->Place);
  }
}

// Shift holds for one character.
void Strike(const Key& Struck) {
  const bool WasShifted = gShift;
  if (Struck.Plain == KEY_CAPS_LOCK) {
    gCapsLock = !gCapsLock;
  } else {
    // The character goes out before Shift is dropped, or it would be typed unshifted. A second
    // press of Shift finds WasShifted set and releases it.
    if (Struck.Plain != KEY_SHIFT) TypeCharacter(CharacterOf(Struck));
    gShift = Struck.Plain == KEY_SHIFT && !WasShifted;
  }
  // A change of Shift or Caps Lock alters the legends of many keys, so the whole picture is
  // painted again.
  if (gShift != WasShifted || Struck.Plain == KEY_CAPS_LOCK) RedrawAll();
}

// A key types when it is let go: Enter hides the keyboard, and the button must not then be held over the page.
EFI_STATUS EFIAPI SetPointerDevice(KEYBOARD* This, POINTER_DEVICE_PROTOCOL* Pointer) {
  if (!This->Visible) return EFI_SUCCESS;
  UINT32 X, Y, Z;
  POINTER_STATE_CODE State = POINTER_STATE_CODE::None;
  const bool Here = Pointer && !EFI_ERROR(Pointer->GetPosition(Pointer, &X, &Y, &Z));
  if (Here) Pointer->GetState(Pointer, &State);
  // Left of or above the keyboard the unsigned difference wraps and arrives in At as a negative
  // number: X = 90 with gLeft = 100 gives -10, which lies on no key.
  MoveMark(gHovered, Here ? gKeys.At(X - gLeft, Y - gTop) : nullptr);

  // A missing pointer leaves State at None, which counts as letting go. The hover is null by then,
  // so nothing is typed.
  const bool WasHeld = std::exchange(gButtonHeld, State == POINTER_STATE_CODE::Primary);
  if (gButtonHeld == WasHeld) return EFI_SUCCESS;
  // Decided before gPressed is moved, since letting go clears it. Sliding off the key before
  // letting go types nothing.
  const bool Strikes = gPressed && gPressed == gHovered;
  MoveMark(gPressed, gButtonHeld ? gHovered : nullptr);
  if (Strikes) Strike(*gHovered);
  return EFI_SUCCESS;
}

// The pointer is on the field that was clicked, so the keyboard goes to the other half of the screen.
void TakePlace() {
  const UINT32 Width = gScreen->Mode->Info->HorizontalResolution, Height = gScreen->Mode->Info->VerticalResolution;
  // The minimum keeps the subtraction from wrapping when the picture is wider than the screen. The
  // keyboard then starts at the left edge.
  const UINT32 LastLeft = Width - std::min<UINT32>(gKeys.Picture.Width(), Width);
  const UINT32 LastTop = Height - gKeys.Picture.Height();
  if (gMovedByUser) {
    gLeft = std::min(gLeft, LastLeft);
    gTop = std::min(gTop, LastTop);
    return;
  }
  // Without a pointer Y stays 0, which counts as the upper half and puts the keyboard low.
  UINT32 X = 0, Y = 0, Z;
  if (auto* Pointer = Locate<POINTER_DEVICE_PROTOCOL>()) Pointer->GetPosition(Pointer, &X, &Y, &Z);
  gLeft = LastLeft / 2;
  // On a screen 1080 high the picture is 304 high, so LastTop is 776 and the share is 108. The
  // keyboard's top is at 668 for a pointer in the upper half, and at 108 otherwise.
  gTop = Y < Height / 2 ? LastTop - Height / EDGE_SHARE : Height / EDGE_SHARE;
}

EFI_STATUS EFIAPI Show(KEYBOARD* This) {
  if (!gScreen || !gKeys.Picture) return EFI_NOT_READY;
  This->Visible = true;
  TakePlace();
  RedrawAll();
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Hide(KEYBOARD* This) {
  // The exchange lets a repeated Hide, or one before the first Show, pass without touching
  // gScreen, which may be null then.
  if (std::exchange(This->Visible, false)) gScreen->Blt(gScreen, nullptr, EfiBltBufferToVideo, 0, 0, 0, 0, 0, 0, 0);
  gHovered = gPressed = nullptr;
  gShift = gButtonHeld = false;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetMode(KEYBOARD* This, KEYBOARD_MODE Mode) {
  // Read before Hide clears it, so that a visible keyboard comes back in its new mode.
  const bool WasVisible = This->Visible;
  Hide(This);
  gKeys.Clear();
  if (Mode == KEYBOARD_MODE::Off) return EFI_SUCCESS;
  if (!gScreen) return EFI_NOT_READY;
  gKeys.Arrange(Mode, gScreen->Mode->Info->VerticalResolution);
  // Arrange has no status. A missing picture is its sign of failure.
  if (!gKeys.Picture) return EFI_OUT_OF_RESOURCES;
  return WasVisible ? Show(This) : EFI_SUCCESS;
}

EFI_STATUS EFIAPI Start(KEYBOARD*) {
  gMovedByUser = gCapsLock = false;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Stop(KEYBOARD* This) { return SetMode(This, KEYBOARD_MODE::Off); }

EFI_STATUS EFIAPI GetSize(KEYBOARD*, UINT32* Width, UINT32* Height) {
  *Width = gKeys.Picture.Width();
  *Height = gKeys.Picture.Height();
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetPosition(KEYBOARD*, UINTN, UINTN Y, UINTN X) {
  // Being told the position it already has does not count as a move. Once set, the mark lasts
  // until Start, and TakePlace then only keeps the keyboard on the screen. Nothing is redrawn
  // here.
  gMovedByUser = gMovedByUser || X != gLeft || Y != gTop;
  gLeft = X;
  gTop = Y;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetPosition(KEYBOARD*, UINTN, UINT32* Y, UINT32* X) {
  *X = gLeft;
  *Y = gTop;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetGraphicsOutput(KEYBOARD* This, EFI_GRAPHICS_OUTPUT_PROTOCOL* Screen, BOOLEAN Enable) {
  // Hidden while gScreen is still the old screen, which is the one that has to be told.
  Hide(This);
  gScreen = Enable ? Screen : nullptr;
  return EFI_SUCCESS;
}

// The caller provides the buffer, with room for the width times the height that GetSize reports.
EFI_STATUS EFIAPI GetPixels(KEYBOARD*, EFI_GRAPHICS_OUTPUT_BLT_PIXEL** Pixels) {
  if (!gKeys.Picture) return EFI_NOT_READY;
  memcpy(*Pixels, gKeys.Picture.Row(0), gKeys.Picture.Pixels().size_bytes());
  return EFI_SUCCESS;
}

KEYBOARD gKeyboard{
    .Start = Start,
    .Show = Show,
    .Hide = Hide,
    .SetMode = SetMode,
    .GetSize = GetSize,
    .SetPosition = SetPosition,
    .GetPosition = GetPosition,
    .SetPointerDevice = SetPointerDevice,
    .Stop = Stop,
    .SetGraphicsOutput = SetGraphicsOutput,
    .GetPixels = GetPixels,
};

}  // namespace

EFI_STATUS InstallOnScreenKeyboard() { return PublishProtocol(&gKeyboard); }

}  // namespace Board
