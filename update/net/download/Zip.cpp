#include "update/net/download/Zip.h"

#include <algorithm>

#include "platform/base/ByteReader.h"
#include "platform/uefi/SystemTable.h"
#include "update/net/Inflate.h"
#include "update/net/NetLog.h"
#include "update/net/http/HttpResponse.h"

namespace {

struct [[gnu::packed]] ZIP_LOCAL_HEADER {
  UINT32 Signature;
  UINT16 VersionNeeded;
  UINT16 Flags;
  UINT16 Method;
  UINT16 Time;
  UINT16 Date;
  UINT32 Crc32;
  UINT32 CompressedSize;
  UINT32 UncompressedSize;
  UINT16 NameLength;
  UINT16 ExtraLength;
};
static_assert(sizeof(ZIP_LOCAL_HEADER) == 30);

EFI_STATUS CheckCrc(ByteView Image, UINT32 Expected) {
  UINT32 Computed = 0;
  RETURN_IF_ERROR(gBS->CalculateCrc32(Image.data(), Image.size(), &Computed));
  NetDebugPrint(Computed == Expected ? u"Check CRC32 ok!!\n" : u"Check CRC32 error: %x != %x\n", Expected, Computed);
  return Computed == Expected ? EFI_SUCCESS : EFI_CRC_ERROR;
}

void LogUnzipped(const ZIP_ENTRY& Entry) {
  const auto Words = ByteReader{Entry.Rom}.Read<std::array<UINT64, 3>>();
  NetDebugPrint(u"Unzip ROM2 \n");
  NetDebugPrint(u"Unzip outputBuffer = %lx, 10h = %lx\n", Words.front(), Words.back());
  NetDebugPrint(u"Unzip outputBufferSize = %x, HTTPptr->RomSize = %d\n", Entry.Rom.Size(), Entry.Rom.Size());
  NetDebugPrint(u"HTTPptr->outFileName = %s, outFileName = %s\n", Entry.outFileName, Entry.outFileName);
}

}  // namespace

EFI_STATUS UnzipRom(ByteView Archive, ZIP_ENTRY& Entry) {
  NetDebugPrint(u"Unzip ROM \n");
  ByteReader Reader{Archive};
  const auto Header = Reader.Read<ZIP_LOCAL_HEADER>();
  const ByteView Name = Reader.Take(Header.NameLength);
  Reader.Skip(Header.ExtraLength);
  const ByteView Deflated = Reader.Take(Header.CompressedSize);
  const UINTN Size = Header.UncompressedSize;
  if (Reader.Failed() || Name.empty() || Size == 0 || Size > MaxDownloadSize) return EFI_CRC_ERROR;
  LogText(u" read Zip File C8outFileName = %a\n", Name);

  ZIP_ENTRY Unzipped;
  NetDebugPrint(u"puff \n");
  const EFI_STATUS Status = InflateAll(Deflated, DEFLATE_WRAPPING::Raw, Size, Unzipped.Rom);
  if (Status == EFI_OUT_OF_RESOURCES) return Status;
  if (EFI_ERROR(Status) || Unzipped.Rom.Size() != Size) return EFI_CRC_ERROR;  // the header's size is part of the check
  NetDebugPrint(u"puff2 \n");
  RETURN_IF_ERROR(CheckCrc(Unzipped.Rom, Header.Crc32));

  std::copy_n(Name.begin(), std::min(Name.size(), std::size(Unzipped.outFileName) - 1), Unzipped.outFileName);
  Entry = std::move(Unzipped);
  LogUnzipped(Entry);
  return EFI_SUCCESS;
}
