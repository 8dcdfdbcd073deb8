// Sources of colour that vary from pixel to pixel.
#pragma once

#include "platform/canvas/Bitmap.h"
#include "platform/canvas/Paint.h"

class Shader {
 public:
  // The pixels of device row Y from X on.
  virtual void Shade(INT32 X, INT32 Y, std::span<Pixel> Out) const = 0;

 protected:
  ~Shader() = default;
};

class GradientShader final : public Shader {
 public:
  // FromDevice maps device space to the space in which the gradient is given.
  GradientShader(Argb CenterColor, const RadialGradient& Gradient, const Transform& FromDevice);
  void Shade(INT32 X, INT32 Y, std::span<Pixel> Out) const override;

 private:
  static constexpr INT32 RIM = 255;

  Transform ToRamp;  // to a space in which the distance from the origin is the ramp index
  Pixel Ramp[RIM + 1];
};

// Bilinear samples of an area of a picture; the area's edge pixels repeat beyond it.
class PictureShader final : public Shader {
 public:
  PictureShader(const Bitmap& Source, const Rect& SourceArea, const Transform& FromDevice,
                const ColorMatrixValues* Matrix);
  void Shade(INT32 X, INT32 Y, std::span<Pixel> Out) const override;

 private:
  // One source coordinate as a function of the device pixel, in fixed point.
  struct Axis {
    INT64 Origin, PerColumn, PerRow;
  };

  void Recolor(std::span<Pixel> Pixels) const;

  const Bitmap& Picture;
  Rect Area;
  Axis U, V;
  bool HasMatrix;
  std::array<INT64, std::tuple_size_v<ColorMatrixValues>> Weights = {};
};
