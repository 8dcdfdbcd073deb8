#include "engine/post/logo/Pictures.h"

#include <algorithm>

#include "platform/base/ByteReader.h"
#include "platform/base/Protocol.h"
#include "platform/canvas/codecs/BltPicture.h"
#include "platform/canvas/codecs/BmpFormat.h"
#include "platform/services/BootLogo.h"

namespace {

constexpr UINT16 JpegSignature = 0xD8FF;

// A logo takes this much of the screen, and has its centre at the golden section of the height.
constexpr UINTN LogoPercent = 40;
constexpr INTN LogoCenterPerMille = 382;

DrawnAreaTracker* gTracker;

struct PIXEL_POINT {
  INTN X;
  INTN Y;
};

PIXEL_SIZE LogoBox(PIXEL_SIZE Screen) { return {Screen.Width * LogoPercent / 100, Screen.Height * LogoPercent / 100}; }
bool Fits(PIXEL_SIZE Picture, PIXEL_SIZE Room) { return Picture.Width <= Room.Width && Picture.Height <= Room.Height; }
INTN LogoTop(INTN ScreenHeight, INTN Height) { return ScreenHeight * LogoCenterPerMille / 1000 - Height / 2; }

PIXEL_POINT TopLeftOf(PIXEL_SIZE Picture, PICTURE_POSITION Position, PIXEL_SIZE Screen) {
  const INTN SpareX = Screen.Width - Picture.Width, SpareY = Screen.Height - Picture.Height;
  const INTN Left = Position.X, Center = SpareX / 2, Right = SpareX - Position.X;
  const INTN Top = Position.Y, Middle = SpareY / 2, Bottom = SpareY - Position.Y;
  switch (Position.Placement) {
    case PLACEMENT_CENTER_TOP: return {Center, Top};
    case PLACEMENT_RIGHT_TOP: return {Right, Top};
    case PLACEMENT_CENTER_RIGHT: return {Right, Middle};
    case PLACEMENT_RIGHT_BOTTOM: return {Right, Bottom};
    case PLACEMENT_CENTER_BOTTOM: return {Center, Bottom};
    case PLACEMENT_LEFT_BOTTOM: return {Left, Bottom};
    case PLACEMENT_CENTER_LEFT: return {Left, Middle};
    case PLACEMENT_CENTER:
      return {Center, Fits(Picture, LogoBox(Screen)) ? LogoTop(Screen.Height, Picture.Height) : Middle};
    default: return {Left, Top};
  }
}

PIXEL_SIZE ScaledLogoSize(PIXEL_SIZE Picture, PIXEL_SIZE Screen) {
  PIXEL_SIZE Size = LogoBox(Screen);
  if (Size.Height * Picture.Width < Size.Width * Picture.Height) {
    Size.Width = Picture.Width * Screen.Height * LogoPercent / 100 / Picture.Height;
  } else {
    Size.Height = Picture.Height * Screen.Width * LogoPercent / 100 / Picture.Width;
  }
  return {std::max<UINTN>(Size.Width, 1), std::max<UINTN>(Size.Height, 1)};
}

EFI_STATUS Decode(ByteView File, PIXEL_IMAGE& Image) {
  const UINT16 Signature = ByteReader{File}.U16();
  if (Signature != BMP_SIGNATURE && Signature != JpegSignature) return EFI_UNSUPPORTED;
  BltPicture Picture;
  RETURN_IF_ERROR(Signature == BMP_SIGNATURE ? BmpToBlt(File, Picture) : JpegToBlt(File, Picture));
  if (Picture.PixelWidth == 0 || Picture.PixelHeight == 0) return EFI_UNSUPPORTED;
  Image = {std::move(Picture.Allocated), {Picture.PixelWidth, Picture.PixelHeight}};
  return EFI_SUCCESS;
}

}  // namespace

DrawnAreaTracker::DrawnAreaTracker() { gTracker = this; }
DrawnAreaTracker::~DrawnAreaTracker() { gTracker = nullptr; }

void DrawnAreaTracker::Include(const PIXEL_RECT& Drawn) {
  if (Bounds.Width == 0) Bounds = Drawn;
  const UINTN Left = std::min(Bounds.X, Drawn.X), Right = std::max(Bounds.X + Bounds.Width, Drawn.X + Drawn.Width);
  const UINTN Top = std::min(Bounds.Y, Drawn.Y), Bottom = std::max(Bounds.Y + Bounds.Height, Drawn.Y + Drawn.Height);
  Bounds = {Left, Top, Right - Left, Bottom - Top};
}

void DrawBltAtPlacement(const BLT_PIXEL* Pixels, PIXEL_SIZE Size, PICTURE_POSITION Position) {
  const PIXEL_SIZE Screen = GetGopResolution();
  const PIXEL_POINT Corner = TopLeftOf(Size, Position, Screen);
  const INTN Left = std::max<INTN>(Corner.X, 0), Right = std::min<INTN>(Corner.X + Size.Width, Screen.Width);
  const INTN Top = std::max<INTN>(Corner.Y, 0), Bottom = std::min<INTN>(Corner.Y + Size.Height, Screen.Height);
  if (Left >= Right || Top >= Bottom) return;

  const PIXEL_RECT Shown{UINTN(Left), UINTN(Top), UINTN(Right - Left), UINTN(Bottom - Top)};
  gGop->Blt(gGop, const_cast<BLT_PIXEL*>(Pixels), EfiBltBufferToVideo, Left - Corner.X, Top - Corner.Y, Shown.X,
            Shown.Y, Shown.Width, Shown.Height, Size.Width * sizeof(BLT_PIXEL));
  if (gTracker) gTracker->Include(Shown);
}

PIXEL_IMAGE ScaleBltBilinear(const PIXEL_IMAGE& Source, PIXEL_SIZE Size) {
  constexpr INT32 One = 256;  // positions are in 8.8 fixed point
  PIXEL_IMAGE Scaled{AllocArray<BLT_PIXEL>(Size.Width * Size.Height), Size};
  if (!Scaled) return {};

  const auto [Width, Height] = Source.Size;
  const UINTN StepX = Width * One / Size.Width, StepY = Height * One / Size.Height;
  BLT_PIXEL* Out = Scaled.Pixels.Get();
  for (UINTN Row = 0, Y = 0; Row < Size.Height; ++Row, Y += StepY) {
    const BLT_PIXEL* Upper = &Source.Pixels[Y / One * Width];
    const BLT_PIXEL* Lower = &Source.Pixels[std::min(Y / One + 1, Height - 1) * Width];
    for (UINTN Column = 0, X = 0; Column < Size.Width; ++Column, X += StepX) {
      const UINTN Left = X / One, Right = std::min(Left + 1, Width - 1);
      const INT32 FractionX = X % One, FractionY = Y % One;
      const auto Mix = [&](UINT8 BLT_PIXEL::*Channel) -> UINT8 {
        const INT32 Top = Upper[Left].*Channel * One + FractionX * (Upper[Right].*Channel - Upper[Left].*Channel);
        const INT32 Bottom = Lower[Left].*Channel * One + FractionX * (Lower[Right].*Channel - Lower[Left].*Channel);
        return (Top * One + (Bottom - Top) * FractionY) / (One * One);
      };
      *Out++ = {Mix(&BLT_PIXEL::Blue), Mix(&BLT_PIXEL::Green), Mix(&BLT_PIXEL::Red), 0};
    }
  }
  return Scaled;
}

namespace {

EFI_STATUS DecodeForScreen(ByteView File, PIXEL_IMAGE& Image) {
  RescanGop();
  if (!gGop) return EFI_UNSUPPORTED;
  return Decode(File, Image);
}

EFI_STATUS DrawDecoded(PIXEL_IMAGE Image, PICTURE_POSITION Position, PictureFit Fit) {
  if (Fit == PictureFit::ChangeMode && !Fits(Image.Size, GetGopResolution())) SelectNearestGopMode(Image.Size);
  RememberLogoMode();

  const PIXEL_SIZE Screen = GetGopResolution();
  if (Fit == PictureFit::ScaleToLogo) {
    if (PIXEL_IMAGE Scaled = ScaleBltBilinear(Image, ScaledLogoSize(Image.Size, Screen))) Image = std::move(Scaled);
    if (Position.Placement == PLACEMENT_CENTER_TOP) Position.Y = LogoTop(Screen.Height, Image.Size.Height);
  } else if (!Fits(Image.Size, Screen)) {
    return EFI_SUCCESS;
  }
  DrawBltAtPlacement(Image.Pixels.Get(), Image.Size, Position);
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS DrawImage(ByteView File, PICTURE_POSITION Position, PictureFit Fit, PIXEL_SIZE* Size) {
  PIXEL_IMAGE Image;
  RETURN_IF_ERROR(DecodeForScreen(File, Image));
  if (Size) *Size = Image.Size;
  return DrawDecoded(std::move(Image), Position, Fit);
}

EFI_STATUS CoverImage(ByteView File, PICTURE_POSITION Position, PictureFit Fit) {
  PIXEL_IMAGE Image;
  RETURN_IF_ERROR(DecodeForScreen(File, Image));
  std::fill_n(Image.Pixels.Get(), Image.Size.Width * Image.Size.Height, BLT_PIXEL{});
  return DrawDecoded(std::move(Image), Position, Fit);
}

EFI_STATUS DrawBootFlowImage() {
  auto* Provider = Locate<BOOT_FLOW_IMAGE_PROTOCOL>();
  if (!Provider) return EFI_NOT_FOUND;

  UINTN X = 0, Y = 0;
  const UINT8* File = nullptr;
  if (!EFI_ERROR(Provider->GetImage(Provider, &X, &Y, &File)) && File) {
    // The service gives no size, so the one behind the file's signature has to do.
    ByteReader Header{File, sizeof(UINT16) + sizeof(UINT32)};
    PIXEL_IMAGE Image;
    if (Header.U16() == BMP_SIGNATURE && !EFI_ERROR(Decode({File, Header.U32()}, Image))) {
      DrawBltAtPlacement(Image.Pixels.Get(), Image.Size, {PLACEMENT_CUSTOM, INTN(X), INTN(Y)});
    }
  }
  return Provider->Finish(Provider);
}
