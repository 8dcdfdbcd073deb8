/*
 * Checks the segments of a JPEG file and leaves views of its tables and scan for the decoder.
 * Parse first walks the markers and collects a reader for each table segment, then loads the
 * tables, and reads the frame last. The tables and the scan are not copied, so the file's bytes
 * must outlive the JpegFile. A false result can leave the JpegFile partly filled.
 */
#include "platform/canvas/codecs/JpegFile.h"

#include <numeric>

namespace {

enum Marker : UINT8 {
  SOF0 = 0xC0,
  DHT = 0xC4,
  SOI = 0xD8,
  EOI = 0xD9,
  SOS = 0xDA,
  DQT = 0xDB,
  DRI = 0xDD,
  APP0 = 0xE0,
  COM = 0xFE,
};

constexpr UINT8 JFIF_NAME[] = {'J', 'F', 'I', 'F', 0};
constexpr UINT8 SAMPLE_BITS = 8, COMPONENT_COUNT = 3;
constexpr UINT8 SAMPLING_1X1 = 0x11, SAMPLING_2X2 = 0x22;
constexpr UINTN SCAN_HEADER_SIZE = 12;

constexpr UINT8 LUMA_TABLE = 0, CHROMA_TABLE = 1, AC_TABLE = 0x10;
constexpr UINTN MAX_DC_CODES = 12, MAX_AC_CODES = 162;
constexpr UINTN QUANTIZATION_TABLES = 2, HUFFMAN_TABLES = 4;

// A block takes a DC code and an end-of-block code at the least.
constexpr UINTN MAX_BLOCKS_PER_BYTE = 4;

// The segments that hold one kind of table: either one with all of the tables, or one for each.
template <UINTN TableCount>
class TableSegments {
 public:
  void Add(const ByteReader& Segment) {
    if (Count < TableCount) Segments[Count] = Segment;
    // Counts past the capacity too, so that LoadEach refuses a file with too many segments.
    ++Count;
  }

  template <class Loader>
  bool LoadEach(Loader Load) {
    if (Count != 1 && Count != TableCount) return false;
    for (UINTN Table = 0; Table < TableCount; ++Table) {
      // By reference, so that a lone segment is read on from where the last table ended: Table % 1
      // is 0 each time, while with four segments each table has its own. A count of zero has been
      // refused above, before it could divide.
      ByteReader& Segment = Segments[Table % Count];
      Load(Segment);
      if (Segment.Failed()) return false;
    }
    return true;
  }

 private:
  ByteReader Segments[TableCount];
  UINTN Count = 0;
};

struct Segments {
  ByteReader Frame;
  TableSegments<QUANTIZATION_TABLES> Quantization;
  TableSegments<HUFFMAN_TABLES> Huffman;
  bool IsJfif = false;
};

bool IsHarmless(UINT8 Code) {
  return (Code >= APP0 && Code <= COM) || (Code >= JPEG_RESTART_FIRST && Code <= JPEG_RESTART_LAST);
}

// Walks the segments up to the scan.
bool FindSegments(ByteReader Reader, bool IsStrict, Segments& Found, JpegFile& Jpeg) {
  if (Reader.U8() != JPEG_MARKER_START || Reader.U8() != SOI) return false;
  // Two bytes must remain, for the code after the marker start is peeked at through Rest.
  while (Reader.Remaining() > 1) {
    const bool AtMarker = Reader.U8() == JPEG_MARKER_START && Reader.Rest()[0] >= SOF0 && Reader.Rest()[0] <= COM;
    if (!AtMarker && IsStrict) return false;
    // A stray byte is treated as SOI, which has no length, so just that byte is passed: in FF FF
    // C4 the second FF is tried again as a start.
    const UINT8 Code = AtMarker ? Reader.U8() : UINT8{SOI};
    if (Code == SOI) continue;
    if (Code == EOI) return false;
    if (Code == SOS) {
      Reader.Skip(SCAN_HEADER_SIZE);
      Jpeg.Scan = Reader.Rest();
      return true;
    }
    // The length counts its own two bytes.
    ByteReader Segment = Reader.Sub(Reader.BigU16() - sizeof(UINT16));
    if (Code == SOF0) {
      Found.Frame = Segment;
    } else if (Code == DHT) {
      Found.Huffman.Add(Segment);
    } else if (Code == DQT) {
      Found.Quantization.Add(Segment);
    } else if (Code == APP0) {
      Found.IsJfif |= SameBytes(Segment.Take(sizeof(JFIF_NAME)), JFIF_NAME);
    } else if (Code == DRI) {
      if (!IsStrict) return false;
      Jpeg.RestartInterval = Segment.BigU16();
    } else if (IsStrict && !IsHarmless(Code)) {
      return false;
    }
  }
  return false;
}

bool ReadFrame(ByteReader Frame, JpegFile& Jpeg) {
  struct Component {
    UINT8 Id, Sampling, Table;
  };
  if (Frame.U8() != SAMPLE_BITS) return false;
  // Sixteen bits each, so McuCount stays within INT32: at most 8192 x 8192.
  Jpeg.Height = Frame.BigU16();
  Jpeg.Width = Frame.BigU16();
  if (Frame.U8() != COMPONENT_COUNT) return false;
  const auto [Y, Cb, Cr] = Frame.Read<std::array<Component, COMPONENT_COUNT>>();
  Jpeg.LumaBlocksPerSide = Y.Sampling == SAMPLING_2X2 ? 2 : 1;
  return (Y.Sampling == SAMPLING_1X1 || Y.Sampling == SAMPLING_2X2) && Cb.Sampling == SAMPLING_1X1 &&
         Cr.Sampling == SAMPLING_1X1 && Jpeg.Width > 0 && Jpeg.Height > 0;
}

JpegComponentTables* TablesOf(JpegFile& Jpeg, UINT8 Id) {
  return Id == LUMA_TABLE ? &Jpeg.Luma : Id == CHROMA_TABLE ? &Jpeg.Chroma : nullptr;
}

void ReadQuantizationTable(ByteReader& Segment, JpegFile& Jpeg) {
  JpegComponentTables* Tables = TablesOf(Jpeg, Segment.U8());
  // Taken even for an unknown id, so that a shared segment stands at its next table.
  const ByteView Values = Segment.Take(JPEG_BLOCK_SIZE);
  if (Tables) Tables->Quantization = Values;
}

void ReadHuffmanTable(ByteReader& Segment, JpegFile& Jpeg) {
  const UINT8 Id = Segment.U8();
  const ByteView Counts = Segment.Take(JPEG_MAX_CODE_LENGTH);
  // Summed as UINTN because sixteen counts of up to 255 would wrap in a byte.
  const ByteView Symbols = Segment.Take(std::accumulate(Counts.begin(), Counts.end(), UINTN{0}));
  JpegComponentTables* Tables = TablesOf(Jpeg, Id & ~AC_TABLE);
  if (!Tables) return;
  if (Symbols.size() > (Id & AC_TABLE ? MAX_AC_CODES : MAX_DC_CODES)) return Segment.Fail();
  (Id & AC_TABLE ? Tables->Ac : Tables->Dc) = {Counts, Symbols};
}

// LoadEach counts tables, not ids: a file may give one table twice and leave another empty.
bool IsComplete(const JpegComponentTables& Tables) {
  return !Tables.Quantization.empty() && !Tables.Dc.Symbols.empty() && !Tables.Ac.Symbols.empty();
}

}  // namespace

bool JpegFile::Parse(ByteView File, Use Purpose) {
  Segments Found;
  if (!FindSegments(ByteReader{File}, Purpose == Use::Logo, Found, *this)) return false;
  if (Purpose == Use::Picture && !Found.IsJfif) return false;
  if (!Found.Quantization.LoadEach([this](ByteReader& Segment) { ReadQuantizationTable(Segment, *this); }) ||
      !Found.Huffman.LoadEach([this](ByteReader& Segment) { ReadHuffmanTable(Segment, *this); }) || !IsComplete(Luma) ||
      !IsComplete(Chroma) || !ReadFrame(Found.Frame, *this)) {
    return false;
  }
  // Nothing is allocated for a picture that the scan is too short to hold.
  const UINTN BlocksPerMcu = LumaBlocksPerSide * LumaBlocksPerSide + COMPONENT_COUNT - 1;
  // A scan of 100 bytes holds at most 400 blocks, so in 4:2:0, at six blocks each, 66 MCUs pass
  // and 67 do not.
  return McuCount() * BlocksPerMcu <= Scan.size() * MAX_BLOCKS_PER_BYTE;
}
