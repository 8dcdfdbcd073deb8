// The scan of a baseline JPEG file: Huffman codes to coefficients, coefficients to samples, samples to pixels.
#include "platform/canvas/codecs/BltPicture.h"
#include "platform/canvas/codecs/Decoders.h"
#include "platform/canvas/codecs/JpegFile.h"

namespace {

using Block = std::array<INT16, JPEG_BLOCK_SIZE>;

constexpr UINT8 SIGNATURE[] = {0xFF, 0xD8, 0xFF};
constexpr INT16 LEVEL_SHIFT = 128;
constexpr UINT8 END_OF_BLOCK = 0, SYMBOL_SIZE_BITS = 4, SYMBOL_SIZE_MASK = 0x0F;

constexpr UINT8 ZIGZAG_TO_NATURAL[JPEG_BLOCK_SIZE] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                                                      12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                                                      35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                                                      58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// The factors below have this many bits of fraction.
constexpr INT32 FRACTION_BITS = 14;

// HALF_SECANT_n is 1 / (2 cos(n pi / 16)).
constexpr INT32 HALF_SECANT_1 = 8352, HALF_SECANT_2 = 8867, HALF_SECANT_3 = 9852, HALF_SECANT_4 = 11585;
constexpr INT32 HALF_SECANT_5 = 14745, HALF_SECANT_6 = 21407, HALF_SECANT_7 = 41990;

constexpr INT32 CR_TO_RED = 23400, CR_TO_GREEN = 11700, CB_TO_GREEN = 5638;

// Damaged coefficients may overflow, and then wrap.
constexpr INT32 Times(INT32 Value, UINT32 Factor) { return static_cast<INT32>(Value * Factor) >> FRACTION_BITS; }

// One pass over eight values that lie Stride apart, in place. Even and Odd are both complete
// before the first write, because X reads the live array. Each pass halves its results, so rows
// and columns together scale by 1/8: a lone DC of 80 becomes 28 across its row, then 9 in the
// whole block, truncation included.
void InverseDct(INT16* Values, INT32 Stride) {
  const auto X = [&](INT32 Index) -> INT32 { return Values[Index * Stride]; };
  const INT32 A0 = Times(X(0), HALF_SECANT_4), A4 = Times(X(4), HALF_SECANT_4);
  const INT32 T = Times(X(2) + X(6), HALF_SECANT_4);
  const INT32 C = Times(T + X(2), HALF_SECANT_2), D = Times(X(2) - T, HALF_SECANT_6);
  const INT32 Even[] = {A0 + A4 + C, A0 - A4 + D, A0 - A4 - D, A0 + A4 - C};

  // The odd inputs follow the pattern of the even ones as sums of neighbours: X(3) + X(5) stands
  // where X(4) did, X(1) + X(3) where X(2) did and X(5) + X(7) where X(6) did.
  const INT32 U = Times(X(3) + X(5), HALF_SECANT_4), V = Times(X(1) + X(3) + X(5) + X(7), HALF_SECANT_4);
  const INT32 P = Times(X(1) + X(3) + V, HALF_SECANT_2), Q = Times(X(1) + X(3) - V, HALF_SECANT_6);
  const INT32 Odd[] = {Times(X(1) + U + P, HALF_SECANT_1), Times(X(1) - U + Q, HALF_SECANT_3),
                       Times(X(1) - U - Q, HALF_SECANT_5), Times(X(1) + U - P, HALF_SECANT_7)};

  for (INT32 Index = 0; Index < JPEG_BLOCK_SIDE / 2; ++Index) {
    Values[Index * Stride] = static_cast<INT16>((Even[Index] + Odd[Index]) >> 1);
    Values[(JPEG_BLOCK_SIDE - 1 - Index) * Stride] = static_cast<INT16>((Even[Index] - Odd[Index]) >> 1);
  }
}

// Without alpha.
Pixel ToRgb(INT32 Y, INT32 Cb, INT32 Cr) {
  // With Y 128, Cb 0 and Cr 100, red comes to 270 and is clamped to 255, green to 56, and blue
  // stays 128.
  const auto Channel = [Y](INT32 Offset) {
    return std::clamp<INT32>(static_cast<INT16>(((Y << FRACTION_BITS) + Offset) >> FRACTION_BITS), 0, UINT8_MAX);
  };
  const INT32 Blueness = Cb * CB_TO_GREEN;  // blue takes five and an eighth of what green gives
  return MakeArgb(0, Channel(Cr * CR_TO_RED), Channel(-Blueness - Cr * CR_TO_GREEN),
                  Channel(5 * Blueness + (Blueness >> 3)));
}

// Bit position and predictors run on from block to block, so MCUs must be taken in file order. The
// JpegFile is held by reference and its tables are views, so it and the file's bytes must outlive
// the decoder.
class ScanDecoder {
 public:
  explicit ScanDecoder(const JpegFile& File) : Jpeg(File), Input(File.Scan) {}

  // Writes Width x Height pixels with the given alpha. False when the scan ends early.
  bool Decode(void* Pixels, UINT8 Alpha) {
    const INT32 Side = Jpeg.LumaBlocksPerSide, Columns = Jpeg.McuColumns(), Count = Jpeg.McuCount();
    for (INT32 Mcu = 0; Mcu < Count; ++Mcu) {
      for (Block& Samples : std::span{Luma}.first(Side * Side)) {
        DecodeBlock(Jpeg.Luma, Predictors.Y, Samples);
        // Only luma is shifted; ToRgb takes chroma centred on zero.
        for (INT16& Sample : Samples) Sample += LEVEL_SHIFT;
      }
      DecodeBlock(Jpeg.Chroma, Predictors.Cb, Cb);
      DecodeBlock(Jpeg.Chroma, Predictors.Cr, Cr);
      // Checked before the MCU is stored; the pixels of earlier ones stay written.
      if (Input.Failed()) return false;
      StoreMcu(static_cast<UINT8*>(Pixels), Mcu % Columns * Jpeg.McuSide(), Mcu / Columns * Jpeg.McuSide(), Alpha);
      if (Jpeg.RestartInterval != 0 && (Mcu + 1) % Jpeg.RestartInterval == 0) TakeRestartMarker();
    }
    return true;
  }

 private:
  UINT32 ReadBit() {
    if (BitsLeft == 0) {
      Current = Input.U8();
      // A zero after FF makes it data; a marker is passed over.
      if (Current == JPEG_MARKER_START && Input.U8() != 0) Current = Input.U8();
      BitsLeft = 8;
    }
    return Current >> --BitsLeft & 1;
  }

  // The codes of one length are consecutive, and follow on from the shorter ones. An unknown code ends the block.
  UINT8 ReadSymbol(const JpegHuffmanTable& Table) {
    // Rank is how far the bits read so far lie beyond the first code of their length, Passed how
    // many symbols belong to shorter codes. With counts 0, 1, 5 the bits 010 give Rank 0, then 1,
    // which drops to 0 with one symbol passed, then 0 again, and so Symbols[1]. The index stays in
    // range because ReadHuffmanTable takes as many symbols as the counts add up to.
    UINT32 Rank = 0, Passed = 0;
    for (const UINT8 Count : Table.CodeCounts) {
      Rank = Rank << 1 | ReadBit();
      if (Rank < Count) return Table.Symbols[Passed + Rank];
      Rank -= Count;
      Passed += Count;
    }
    return END_OF_BLOCK;
  }

  // The low half of the symbol tells how many bits follow. A leading zero bit marks a negative
  // value: of three bits, 101 is 5 and 010 is 2 - 8 + 1 = -5. Size 0 reads nothing and gives 0.
  INT32 ReadValue(UINT8 Symbol) {
    const INT32 Size = Symbol & SYMBOL_SIZE_MASK;
    INT32 Bits = 0;
    for (INT32 Bit = 0; Bit < Size; ++Bit) Bits = Bits << 1 | ReadBit();
    return Bits < (1 << Size) / 2 ? Bits - (1 << Size) + 1 : Bits;
  }

  void DecodeBlock(const JpegComponentTables& Tables, INT16& Predictor, Block& Samples) {
    // Coefficients that the scan skips must read as zero, and the array may still hold the samples
    // of the last MCU.
    Samples = {};
    Predictor += ReadValue(ReadSymbol(Tables.Dc));
    Samples[0] = static_cast<INT16>(Predictor * Tables.Quantization[0]);
    for (INT32 Index = 1; Index < JPEG_BLOCK_SIZE; ++Index) {
      const UINT8 Symbol = ReadSymbol(Tables.Ac);
      if (Symbol == END_OF_BLOCK) break;
      const INT32 Value = ReadValue(Symbol);
      // The high half counts the zeros before the value. At Index 1 the symbol 0x23 skips to 3,
      // and the loop goes on at 4; 0xF0 skips fifteen and stores a zero, which makes sixteen. A
      // damaged run can pass the end, hence the check below.
      Index += Symbol >> SYMBOL_SIZE_BITS;
      if (Index < JPEG_BLOCK_SIZE)
        Samples[ZIGZAG_TO_NATURAL[Index]] = static_cast<INT16>(Value * Tables.Quantization[Index]);
    }
    for (INT32 Row = 0; Row < JPEG_BLOCK_SIDE; ++Row) InverseDct(&Samples[Row * JPEG_BLOCK_SIDE], 1);
    for (INT32 Column = 0; Column < JPEG_BLOCK_SIDE; ++Column) InverseDct(&Samples[Column], JPEG_BLOCK_SIDE);
  }

  void StoreMcu(UINT8* Pixels, INT32 Left, INT32 Top, UINT8 Alpha) const {
    const INT32 Side = Jpeg.LumaBlocksPerSide, Subsampling = Side - 1;
    // An MCU may reach past the right and bottom edges: at width 20 the second one of 16 keeps
    // only 4 columns.
    const UINT32 Columns = std::min(Jpeg.McuSide(), Jpeg.Width - Left),
                 Rows = std::min(Jpeg.McuSide(), Jpeg.Height - Top);
    for (UINT32 Y = 0; Y < Rows; ++Y) {
      UINT8* Row = Pixels + (UINTN{Top + Y} * Jpeg.Width + Left) * sizeof(Pixel);
      for (UINT32 X = 0; X < Columns; ++X) {
        // In 4:2:0, X 3 and Y 9 fall in luma block 2 at sample 11, and share chroma sample 33 with
        // three neighbours.
        const Block& Samples = Luma[Y / JPEG_BLOCK_SIDE * Side + X / JPEG_BLOCK_SIDE];
        const UINT32 Own = Y % JPEG_BLOCK_SIDE * JPEG_BLOCK_SIDE + X % JPEG_BLOCK_SIDE;
        const UINT32 Shared = (Y >> Subsampling) * JPEG_BLOCK_SIDE + (X >> Subsampling);
        const Pixel Color = WithAlpha(ToRgb(Samples[Own], Cb[Shared], Cr[Shared]), Alpha);
        memcpy(Row + X * sizeof(Pixel), &Color, sizeof(Color));
      }
    }
  }

  // Looks ahead on a copy, so that without a marker the input, the bits in hand and the predictors
  // stay as they are. After one, the next code starts on a fresh byte and the DC differences start
  // again from zero.
  void TakeRestartMarker() {
    ByteReader Ahead = Input;
    const UINT8 Start = Ahead.U8(), Code = Ahead.U8();
    if (Start != JPEG_MARKER_START || Code < JPEG_RESTART_FIRST || Code > JPEG_RESTART_LAST) return;
    Input = Ahead;
    Predictors = {};
    BitsLeft = 0;
  }

  const JpegFile& Jpeg;
  ByteReader Input;
  UINT8 Current = 0, BitsLeft = 0;
  struct {
    INT16 Y, Cb, Cr;
  } Predictors = {};
  Block Luma[4], Cb, Cr;
};

}  // namespace

// Parse comes before Provide, so a refused file does not touch Picture. One whose scan ends early
// may already have written some pixels.
EFI_STATUS JpegToBlt(ByteView File, BltPicture& Picture) {
  JpegFile Jpeg;
  if (!Jpeg.Parse(File, JpegFile::Use::Logo)) return EFI_UNSUPPORTED;
  RETURN_IF_ERROR(Picture.Provide(Jpeg.Width, Jpeg.Height));
  return ScanDecoder{Jpeg}.Decode(Picture.Blt, 0) ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

bool IsJpeg(ByteView File) { return SameBytes(ByteReader{File}.Take(sizeof(SIGNATURE)), SIGNATURE); }

Bitmap JpegDecodeRgb(ByteView File) {
  JpegFile Jpeg;
  if (!Jpeg.Parse(File, JpegFile::Use::Picture)) return {};
  Bitmap Picture = Bitmap::Create(Jpeg.Width, Jpeg.Height);
  if (!Picture || !ScanDecoder{Jpeg}.Decode(Picture.Row(0), ALPHA_OPAQUE)) return {};
  Picture.SetOpaque(true);
  return Picture;
}
