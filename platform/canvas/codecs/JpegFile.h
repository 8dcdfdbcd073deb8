// The marker segments of a baseline JPEG file: what the scan decoder needs from them.
#pragma once

#include <array>

#include "platform/base/ByteReader.h"

inline constexpr UINT8 JPEG_MARKER_START = 0xFF;
inline constexpr UINT8 JPEG_RESTART_FIRST = 0xD0, JPEG_RESTART_LAST = 0xD7;
inline constexpr INT32 JPEG_BLOCK_SIDE = 8, JPEG_BLOCK_SIZE = JPEG_BLOCK_SIDE * JPEG_BLOCK_SIDE;
inline constexpr UINTN JPEG_MAX_CODE_LENGTH = 16;

// Both views lie in the file.
struct JpegHuffmanTable {
  ByteView CodeCounts;  // for each length from 1 on
  ByteView Symbols;
};

struct JpegComponentTables {
  ByteView Quantization;  // in zigzag order
  JpegHuffmanTable Dc, Ac;
};

struct JpegFile {
  enum class Use {
    Logo,     // refuses unknown markers and stray bytes; takes restart intervals
    Picture,  // passes over those; must be JFIF, without restart intervals
  };

  // False for everything but a complete three-component baseline file in 4:4:4 or 4:2:0.
  bool Parse(ByteView File, Use Purpose);

  INT32 McuSide() const { return LumaBlocksPerSide * JPEG_BLOCK_SIDE; }
  INT32 McuColumns() const { return (Width + McuSide() - 1) / McuSide(); }
  INT32 McuCount() const { return McuColumns() * ((Height + McuSide() - 1) / McuSide()); }

  INT32 Width = 0, Height = 0;
  INT32 LumaBlocksPerSide = 0;  // of an MCU: 1 or 2
  UINT16 RestartInterval = 0;
  JpegComponentTables Luma, Chroma;
  ByteView Scan;
};
