/*
 * Computes rows of premultiplied pixels from a radial gradient or a transformed picture. The
 * constructors do the costly work once: GradientShader fills a colour table, and PictureShader
 * turns its transform and colour matrix into 16-bit fixed point. Shade then maps device pixels
 * back to the source and looks up or mixes colours, and does not change the shader.
 */
#include "platform/canvas/raster/Shaders.h"

namespace {

constexpr INT32 FRACTION_BITS = 16;
constexpr INT64 FIXED_ONE = 1 << FRACTION_BITS;
constexpr UINTN MATRIX_COLUMNS = 5;

// Splitting off the floor leaves the rounding only a value from 0 to 65536, whatever the size of
// Value. -1.25 becomes -2 * 65536 + 49152 = -81920.
INT64 ToFixed(float Value) {
  const INT32 Whole = FloorToPixel(Value);
  return Whole * FIXED_ONE + RoundToPixel((Value - Whole) * FIXED_ONE);
}

// A pixel with a spare byte above each channel, so that one multiplication weighs all four.
using WidePixel = UINT64;
constexpr WidePixel WIDE_CHANNELS = 0x00FF00FF'00FF00FF;

// 0x11223344 becomes 0x0011003300220044; Narrow folds the two upper channels back between the
// lower ones.
constexpr WidePixel Widen(Pixel Value) { return (Value | WidePixel{Value} << 24) & WIDE_CHANNELS; }
constexpr Pixel Narrow(WidePixel Value) { return static_cast<Pixel>(Value | Value >> 24); }

// Share is To's, out of 256.
constexpr WidePixel Mix(WidePixel From, WidePixel To, UINT32 Share) {
  // The shares add up to 256, so a channel reaches at most 255 * 256, which fits in 16 bits and
  // cannot carry into its neighbour. The mask drops the fractions.
  return (From * (256 - Share) + To * Share) >> 8 & WIDE_CHANNELS;
}

// The top eight bits of the fraction: position 1.5 gives 128, and a whole position gives 0.
constexpr UINT32 ShareOf(INT64 Position) { return static_cast<UINT8>(Position >> (FRACTION_BITS - 8)); }

}  // namespace

GradientShader::GradientShader(Argb CenterColor, const RadialGradient& Gradient, const Transform& FromDevice)
    : ToRamp(Transform::Scaling(RIM / Gradient.Radius, RIM / Gradient.Radius) *
             Transform::Translation(-Gradient.Center.X, -Gradient.Center.Y) * FromDevice) {
  for (INT32 Step = 0; Step <= RIM; ++Step) {
    // Scaling by 256 / 255 makes the ends exact: step 0 has share 0 and step 255 has share 256.
    // Colours are mixed before they are premultiplied.
    Ramp[Step] = Premultiply(Narrow(Mix(Widen(CenterColor), Widen(Gradient.RimColor), Step * (RIM + 1) / RIM)));
  }
}

void GradientShader::Shade(INT32 X, INT32 Y, std::span<Pixel> Out) const {
  for (Pixel& Result : Out) {
    const PointF Point = ToRamp.Map({X++ + 0.5f, Y + 0.5f});
    // With a radius of 51, a point 10 units from the centre has index 50. Points outside the
    // radius keep the rim colour.
    Result = Ramp[std::clamp(RoundToPixel(__builtin_sqrtf(Point.X * Point.X + Point.Y * Point.Y)), 0, RIM)];
  }
}

PictureShader::PictureShader(const Bitmap& Source, const Rect& SourceArea, const Transform& FromDevice,
                             const ColorMatrixValues* Matrix)
    : Picture(Source), Area(SourceArea), HasMatrix(Matrix != nullptr) {
  // Pixels are sampled at their centres on both sides.
  const PointF Origin = FromDevice.Map({0.5f, 0.5f});
  // Taking off half a pixel puts whole source coordinates on pixel centres, so an identity
  // transform gives shares of 0 and copies pixels unchanged.
  U = {ToFixed(Origin.X - 0.5f), ToFixed(FromDevice.XX), ToFixed(FromDevice.XY)};
  V = {ToFixed(Origin.Y - 0.5f), ToFixed(FromDevice.YX), ToFixed(FromDevice.YY)};
  if (Matrix) std::ranges::transform(*Matrix, Weights.begin(), ToFixed);
}

void PictureShader::Shade(INT32 X, INT32 Y, std::span<Pixel> Out) const {
  // The area must hold at least one pixel, since std::clamp needs ordered bounds. Columns 10 up to
  // 20 clamp to 10.0 and 19.0.
  const INT64 MinU = Area.Left * FIXED_ONE, MaxU = (Area.Right - 1) * FIXED_ONE;
  const INT64 MinV = Area.Top * FIXED_ONE, MaxV = (Area.Bottom - 1) * FIXED_ONE;
  const Pixel* const Pixels = Picture.Row(0);
  const INTN Pitch = Picture.Width();
  INT64 NextU = U.Origin + X * U.PerColumn + Y * U.PerRow, NextV = V.Origin + X * V.PerColumn + Y * V.PerRow;
  for (Pixel& Result : Out) {
    // Only copies are clamped; NextU and NextV run on, so a row that starts outside the area
    // enters it at the right place.
    const INT64 Column = std::clamp(NextU, MinU, MaxU), Row = std::clamp(NextV, MinV, MaxV);
    NextU += U.PerColumn;
    NextV += V.PerColumn;
    // A neighbour is read only when it has a share, which it never has beyond the last row or column.
    const UINT32 Across = ShareOf(Column), Down = ShareOf(Row);
    const Pixel* Upper = Pixels + (Row >> FRACTION_BITS) * Pitch + (Column >> FRACTION_BITS);
    const Pixel* Lower = Down ? Upper + Pitch : Upper;
    const Pixel A = Upper[0], B = Upper[Across != 0], C = Lower[0], D = Lower[Across != 0];
    // Four equal pixels would mix to the same value, so flat regions skip the arithmetic.
    Result = ((A ^ B) | (A ^ C) | (A ^ D)) == 0
                 ? A
                 : Narrow(Mix(Mix(Widen(A), Widen(B), Across), Mix(Widen(C), Widen(D), Across), Down));
  }
  if (HasMatrix) Recolor(Out);
}

void PictureShader::Recolor(std::span<Pixel> Pixels) const {
  for (Pixel& Value : Pixels) {
    const INT32 Alpha = AlphaOf(Value);
    // Undoes the premultiplication with rounding: channel 64 at alpha 128 gives (16320 + 64) / 128
    // = 128. Zero alpha has no colour to recover and must not be divided by.
    const auto Straight = [Alpha](INT32 Channel) { return Alpha ? (Channel * ALPHA_OPAQUE + Alpha / 2) / Alpha : 0; };
    const INT32 Red = Straight(RedOf(Value)), Green = Straight(GreenOf(Value)), Blue = Straight(BlueOf(Value));
    const auto Channel = [&](UINTN MatrixRow) {
      const INT64* Of = &Weights[MatrixRow * MATRIX_COLUMNS];
      // The fifth weight is a constant on the 0 to 255 scale, so it can give colour even to a
      // transparent pixel.
      const INT64 Sum = Of[0] * Red + Of[1] * Green + Of[2] * Blue + Of[3] * Alpha + Of[4];
      return static_cast<UINT32>(std::clamp<INT64>((Sum + FIXED_ONE / 2) >> FRACTION_BITS, 0, ALPHA_OPAQUE));
    };
    Value = Premultiply(MakeArgb(Channel(3), Channel(0), Channel(1), Channel(2)));
  }
}
