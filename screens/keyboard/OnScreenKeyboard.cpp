#include "screens/keyboard/OnScreenKeyboard.h"

#include "gui/core/Desktop.h"
#include "gui/widgets/base/Surroundings.h"
#include "gui/widgets/panels/OutputWindow.h"
#include "platform/base/Protocol.h"
#include "screens/Theme.h"
#include "screens/run/GraphicalSetup.h"
#include "screens/run/SetupPointer.h"

namespace {

// The window exists exactly while the keyboard is wired.
ON_SCREEN_KEYBOARD_PROTOCOL* gOnScreenKeyboard;
Weak<COutputWindow> gKeyboardWindow;
EFI_GRAPHICS_OUTPUT_PROTOCOL gKeyboardGraphicsOutput;
POINTER_DEVICE_PROTOCOL gKeyboardPointerDevice;
bool gKeyboardShownForEditBox;

// ---- The pointer as the keyboard sees it

bool IsOverKeys(Point Where) {
  if (!gKeyboardWindow || !gOnScreenKeyboard->Visible || gKeyboardWindow->Draggable) return false;
  const Rect Keys = gKeyboardWindow->GetKeyboardRect();
  return Where.X > Keys.Left && Where.X < Keys.Right && Where.Y > Keys.Top && Where.Y < Keys.Bottom;
}

EFI_STATUS EFIAPI KeyboardPointerPosition(POINTER_DEVICE_PROTOCOL*, UINT32* X, UINT32* Y, UINT32* Z) {
  if (!gOnScreenKeyboard) return EFI_SUCCESS;
  if (!gOnScreenKeyboard->Visible) return EFI_UNSUPPORTED;
  gPointerDeviceProtocol->GetPosition(gPointerDeviceProtocol, X, Y, Z);
  if (IsOverKeys({static_cast<INT32>(*X), static_cast<INT32>(*Y)})) return EFI_SUCCESS;
  *X = *Y = *Z = 0;
  return EFI_NOT_READY;
}

EFI_STATUS EFIAPI KeyboardPointerButtons(POINTER_DEVICE_PROTOCOL* This, POINTER_STATE_CODE* State) {
  *State = POINTER_STATE_CODE::None;
  UINT32 X, Y, Z;
  RETURN_IF_ERROR(KeyboardPointerPosition(This, &X, &Y, &Z));
  return gOnScreenKeyboard ? gPointerDeviceProtocol->GetState(gPointerDeviceProtocol, State) : EFI_SUCCESS;
}

// ---- The screen as the keyboard sees it

// A rectangle of the caller's buffer, and the place on the screen to or from which it is copied.
struct TRANSFER {
  UINT8* Corner;
  UINTN Pitch;
  Rect OnScreen;
};

// Calls Copy(InBuffer, X, Y, Bytes) for each row, cut to the picture, whose corner is that of the keyboard.
template <class RowCopy>
void ForEachRow(const TRANSFER& Transfer, const Bitmap& Picture, RowCopy Copy) {
  const Rect Keys = gKeyboardWindow->GetKeyboardRect();
  const Rect Whole = Transfer.OnScreen.Moved(-Keys.Left, -Keys.Top), Cut = Whole.Intersection(Picture.Bounds());
  for (INT32 Y = Cut.Top; Y < Cut.Bottom; ++Y) {
    UINT8* Row = Transfer.Corner + (Y - Whole.Top) * Transfer.Pitch;
    Copy(Row + (Cut.Left - Whole.Left) * sizeof(Pixel), Cut.Left, Y, Cut.Width() * sizeof(Pixel));
  }
}

EFI_STATUS ReadWindow(const TRANSFER& Transfer) {
  const Bitmap* Shown = gKeyboardWindow->GetPicture();
  if (!Shown) return EFI_NOT_READY;
  ForEachRow(Transfer, *Shown,
             [Shown](UINT8* To, INT32 X, INT32 Y, UINTN Bytes) { memcpy(To, Shown->Row(Y) + X, Bytes); });
  return EFI_SUCCESS;
}

EFI_STATUS WriteWindow(const TRANSFER& Transfer) {
  gKeyboardWindow->GetView()->SetVisible(true);
  const Rect Keys = gKeyboardWindow->GetKeyboardRect();
  if (Transfer.OnScreen == Keys && Transfer.Pitch == Keys.Width() * sizeof(Pixel)) {
    gKeyboardWindow->Refresh(Transfer.Corner);
    return EFI_SUCCESS;
  }
  Bitmap Picture = Bitmap::Create(Keys.Width(), Keys.Height());
  if (!Picture) return EFI_OUT_OF_RESOURCES;
  const Bitmap* Shown = gKeyboardWindow->GetPicture();
  if (Shown && Shown->Bounds() == Picture.Bounds()) std::ranges::copy(Shown->Pixels(), Picture.Row(0));
  ForEachRow(Transfer, Picture,
             [&Picture](const UINT8* From, INT32 X, INT32 Y, UINTN Bytes) { memcpy(Picture.Row(Y) + X, From, Bytes); });
  gKeyboardWindow->Refresh(Picture.Row(0));
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI KeyboardBlt(EFI_GRAPHICS_OUTPUT_PROTOCOL*, EFI_GRAPHICS_OUTPUT_BLT_PIXEL* Buffer,
                              EFI_GRAPHICS_OUTPUT_BLT_OPERATION Operation, UINTN SourceX, UINTN SourceY,
                              UINTN DestinationX, UINTN DestinationY, UINTN Width, UINTN Height, UINTN Delta) {
  if (!gKeyboardWindow) return EFI_NOT_FOUND;
  const bool Writes = Operation == EfiBltBufferToVideo;
  if (!Writes && Operation != EfiBltVideoToBltBuffer) return EFI_SUCCESS;
  if (Writes && !Buffer) {
    gKeyboardWindow->GetView()->SetVisible(false);
    return EFI_SUCCESS;
  }
  if (!Buffer || std::max({SourceX, SourceY, DestinationX, DestinationY, Width, Height}) > Bitmap::MAX_SIDE)
    return EFI_INVALID_PARAMETER;

  const UINTN Pitch = Delta != 0 ? Delta : Width * sizeof(Pixel);
  const auto At = [&](UINTN X, UINTN Y) { return reinterpret_cast<UINT8*>(Buffer + X) + Y * Pitch; };
  return Writes ? WriteWindow({At(SourceX, SourceY), Pitch, Rect::FromSize(DestinationX, DestinationY, Width, Height)})
                : ReadWindow({At(DestinationX, DestinationY), Pitch, Rect::FromSize(SourceX, SourceY, Width, Height)});
}

EFI_STATUS EFIAPI KeyboardQueryMode(EFI_GRAPHICS_OUTPUT_PROTOCOL*, UINT32 Mode, UINTN* Size,
                                    EFI_GRAPHICS_OUTPUT_MODE_INFORMATION** Info) {
  return gGop->QueryMode(gGop, Mode, Size, Info);
}

EFI_STATUS EFIAPI KeyboardSetMode(EFI_GRAPHICS_OUTPUT_PROTOCOL*, UINT32 Mode) { return gGop->SetMode(gGop, Mode); }

// ---- Opening and closing

EFI_STATUS OpenOnScreenKeyboard() {
  if (gKeyboardWindow) return EFI_SUCCESS;
  auto* Keyboard = Locate<ON_SCREEN_KEYBOARD_PROTOCOL>();
  if (Keyboard) gKeyboardWindow = MakeWidget<COutputWindow>(CDesktop::Instance()->GetView(), *Keyboard);
  if (!gKeyboardWindow) return EFI_NOT_FOUND;
  gKeyboardWindow->GetView()->SetBackgroundColor(Theme::Line);
  gKeyboardWindow->AccentColor = Theme::Secondary;

  gOnScreenKeyboard = Keyboard;
  gKeyboardGraphicsOutput = {KeyboardQueryMode, KeyboardSetMode, KeyboardBlt, gGop->Mode};
  gKeyboardPointerDevice = *gPointerDeviceProtocol;
  gKeyboardPointerDevice.GetPosition = KeyboardPointerPosition;
  gKeyboardPointerDevice.GetState = KeyboardPointerButtons;
  Keyboard->SetPointerDevice(Keyboard, &gKeyboardPointerDevice);
  Keyboard->SetGraphicsOutput(Keyboard, &gKeyboardGraphicsOutput, true);
  Keyboard->Start(Keyboard);
  return EFI_SUCCESS;
}

void CloseOnScreenKeyboard() {
  if (ON_SCREEN_KEYBOARD_PROTOCOL* Keyboard = gOnScreenKeyboard) {
    Keyboard->Hide(Keyboard);
    Keyboard->Stop(Keyboard);
    Keyboard->SetGraphicsOutput(Keyboard, nullptr, false);
  }
  gOnScreenKeyboard = nullptr;
  gKeyboardWindow = nullptr;
  gKeyboardShownForEditBox = false;
}
const AtSetupEnd ReleaseKeyboard{CloseOnScreenKeyboard};

void ShowOnScreenKeyboard() {
  gOnScreenKeyboard->Show(gOnScreenKeyboard);
  gKeyboardWindow->GetView()->SetVisible(true);
  gKeyboardWindow->Refresh();
}

KEYBOARD_MODE ModeOf(KeyboardLayout Layout) {
  switch (Layout) {
    case KeyboardLayout::Digits: return KEYBOARD_MODE::Decimal;
    case KeyboardLayout::HexDigits: return KEYBOARD_MODE::Hexadecimal;
    case KeyboardLayout::Full: break;
  }
  return KEYBOARD_MODE::Text;
}

void ShowKeyboardForEditBox(KeyboardLayout Layout) {
  if (EFI_ERROR(OpenOnScreenKeyboard())) return;
  gOnScreenKeyboard->SetMode(gOnScreenKeyboard, ModeOf(Layout));
  if (!gOnScreenKeyboard->Visible) ShowOnScreenKeyboard();
  gKeyboardShownForEditBox = true;
  RaiseOnScreenKeyboard();
}

}  // namespace

void OfferKeyboardToEditBoxes() {
  gEditBoxServices.ShowKeyboard = &ShowKeyboardForEditBox;
  gEditBoxServices.HideKeyboard = &HideOnScreenKeyboard;
  gEditBoxServices.HideKeyboardUnlessPressed = [] {
    if (gKeyboardWindow && !gKeyboardWindow->IsPressed()) HideOnScreenKeyboard();
  };
}

void HideOnScreenKeyboard() {
  if (!gKeyboardWindow) return;
  if (std::exchange(gKeyboardShownForEditBox, false)) {
    gOnScreenKeyboard->Hide(gOnScreenKeyboard);
    gKeyboardWindow->GetView()->SetVisible(false);
  }
  gOnScreenKeyboard->SetMode(gOnScreenKeyboard, KEYBOARD_MODE::Off);
}

void RaiseOnScreenKeyboard() {
  if (gKeyboardShownForEditBox) gKeyboardWindow->GetView()->BringToFront();
}

bool RoutePointerToKeyboard(Point Where) {
  if (!gOnScreenKeyboard) return false;
  const bool Inside = IsOverKeys(Where);
  gOnScreenKeyboard->SetPointerDevice(gOnScreenKeyboard, Inside ? &gKeyboardPointerDevice : nullptr);
  return Inside;
}
