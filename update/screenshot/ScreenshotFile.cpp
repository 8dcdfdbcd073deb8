#include "update/screenshot/ScreenshotFile.h"

#include "engine/lib/Print.h"
#include "platform/canvas/codecs/BmpFormat.h"
#include "platform/uefi/SystemTable.h"

ByteBuffer MakeScreenshotBmp(const Bitmap& Screen) {
  constexpr UINT16 BITS_PER_PIXEL = 32;
  const BMP_HEADER Header = MakeBmpHeader(Screen.Width(), Screen.Height(), BITS_PER_PIXEL);
  ByteBuffer File;
  bool Whole = File.Reserve(Header.FileSize) && File.AppendAll(BytesOf(Header));
  for (INT32 Y = Screen.Height(); Whole && Y-- > 0;)
    Whole = File.AppendAll(BytesAt(Screen.Row(Y), Screen.Width() * sizeof(Pixel)));
  return Whole ? std::move(File) : ByteBuffer{};
}

PoolString MakeScreenshotPath(const CHAR16* VolumeName) {
  EFI_TIME Now{};
  gRT->GetTime(&Now, nullptr);
  return WideFormat(u"%s%02d%02d%02d%02d%02d%02d.BMP", VolumeName, Now.Year % 100, Now.Month, Now.Day, Now.Hour,
                    Now.Minute, Now.Second);
}
