// Draws a specimen of the graphics kit, and then a cursor that follows the tablet.

#include "Guest.h"
#include "artwork/Cursors.h"
#include "gui/image/ImageCache.h"
#include "gui/port/FontFiles.h"
#include "platform/base/Protocol.h"
#include "platform/canvas/Canvas.h"
#include "platform/services/PointerDevice.h"
#include "platform/uefi/GraphicsOutput.h"

namespace {

constexpr INT32 WIDTH = 640, HEIGHT = 480;
constexpr Argb GROUND = 0xFF101820, INK = 0xFFFFFFFF, ACCENT = 0xFF3FD8F0;

void DrawText(Canvas& On, Typeface& Face, INT32 Size, PointF Pen, std::u16string_view Text,
              const Paint& Style = {INK}) {
  for (const CHAR16 Character : Text) {
    const Glyph& Shape = Face.GetGlyph(Character, Size);
    CHECK(Shape.Advance > 0);
    On.DrawGlyph(Shape, Pen, Style);
    Pen.X += Shape.Advance;
  }
}

void DrawTexts(Canvas& On) {
  float Baseline = 0;
  for (const EFI_GUID& Font : {FONT_REGULAR, FONT_BOLD, FONT_LIGHT}) {
    for (const INT32 Size : {12, 14, 16, 18, 24}) {
      DrawText(On, FindTypeface(&Font), Size, {10, Baseline += Size + 4},
               u"Boot Größe 3.5 V ↑ Русский 繁體中文 日本語 한국어");
    }
  }
}

void DrawShapes(Canvas& On, const Bitmap& Picture) {
  const RectF Box{20, 340, 140, 420};
  On.FillRect(Box, {.Color = ACCENT, .BlurRadius = 10, .Blur = BlurStyle::Outer}, 12);
  On.StrokeRect(Box, {INK, 1}, 12);
  On.FillRect({100, 380, 200, 460}, {WithAlpha(INK, 0x80)});
  On.DrawPolyline(std::array<PointF, 4>{{{220, 460}, {250, 430}, {290, 425}, {330, 350}}}, {ACCENT, 2});
  On.DrawLine({220, 470}, {620, 470}, {.Color = ACCENT, .StrokeWidth = 4, .Gradient = {{420, 470}, 200}});
  const auto Upright = On.Save();
  On.Rotate(30, {450, 400});
  On.DrawBitmap(Picture, Picture.Bounds(), {360, 370, 456, 466});
  DrawText(On, FindTypeface(nullptr), 20, {440, 380}, u"Turned 300");
}

void Show(Bitmap& Frame) {
  auto* Display = Locate<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
  Display->Blt(Display, reinterpret_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL*>(Frame.Row(0)), EfiBltBufferToVideo, 0, 0, 0, 0,
               WIDTH, HEIGHT, 0);
}

// Until the secondary button is pressed.
void FollowPointer(const Bitmap& Scene, const Bitmap& Cursor) {
  auto* Pointer = Locate<POINTER_DEVICE_PROTOCOL>();
  const auto* Mode = Locate<EFI_GRAPHICS_OUTPUT_PROTOCOL>()->Mode->Info;
  Pointer->SetRange(Pointer, 0, 0, Mode->HorizontalResolution, Mode->VerticalResolution);
  Pointer->SetMode(Pointer, POINTER_MODE::Graphics);
  Log("following");
  Bitmap Frame = Bitmap::Create(WIDTH, HEIGHT);
  for (POINTER_STATE_CODE State{}; State != POINTER_STATE_CODE::Secondary;) {
    if (EFI_ERROR(Pointer->Refresh(Pointer))) continue;
    UINT32 X, Y, Z;
    Pointer->GetPosition(Pointer, &X, &Y, &Z);
    Pointer->GetState(Pointer, &State);
    Canvas On{Frame};
    On.DrawBitmap(Scene, 0, 0);
    On.DrawBitmap(Cursor, X, Y);
    Show(Frame);
    Log("sample ", X, ",", Y, " state ", static_cast<UINT64>(State));
  }
}

}  // namespace

EFI_STATUS ImageEntry(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
  LoadFontFiles();
  CHECK(&FindTypeface(&FONT_BOLD) != &FindTypeface(&FONT_REGULAR));  // the volume's files, not the built-in font
  const Bitmap* Cursor = ImageCache::Instance().GetById(SETUP_PICTURE_PACKAGE, PICTURE_CURSOR_ARROW);
  Bitmap Scene = Bitmap::Create(WIDTH, HEIGHT);
  CHECK(Cursor && Scene);
  Canvas On{Scene};
  On.Fill(GROUND);
  DrawTexts(On);
  DrawShapes(On, *Cursor);
  Show(Scene);
  FollowPointer(Scene, *Cursor);
  ReleaseFontFiles();
  return ChecksDone();
}
