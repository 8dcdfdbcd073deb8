#include "update/net/http/Http.h"

#include <algorithm>

#include "platform/base/ByteWriter.h"
#include "platform/base/Scope.h"
#include "platform/base/Text.h"
#include "update/net/download/UsbCopy.h"
#include "update/net/http/HttpResponse.h"

namespace {

constexpr UINT16 HttpPort = 80;
constexpr UINTN MaxAddressText = 127;

// Read from the caller's timer notification.
volatile UINT64 gDownloadTotal;
volatile UINT64 gDownloadReceived;

std::optional<EFI_IPv4_ADDRESS> ParseDottedAddress(AsciiView Text) {
  EFI_IPv4_ADDRESS Address{};
  for (UINT8& Octet : Address.Addr) {
    if (&Octet != Address.Addr) {
      if (!Text.starts_with('.')) return std::nullopt;
      Text.remove_prefix(1);
    }
    const auto Number = TakeDecimal(Text);
    if (!Number || *Number > UINT8_MAX) return std::nullopt;
    Octet = *Number;
  }
  const bool Ended = Text.empty() || TrimBlanks({Text.data(), 1}).empty();
  return Ended ? std::optional{Address} : std::nullopt;
}

EFI_STATUS HTTP_GET(Tcp4pack& Transport, AsciiView Host, AsciiView Path) {
  // The path comes from the index: a line end in it would start a request of its own.
  const bool IsOneLine = std::none_of(Path.begin(), Path.end(), [](UINT8 Char) { return Char < ' '; });
  ByteWriter Request;
  for (const AsciiView Text : std::initializer_list<AsciiView>{"GET ", Path, " HTTP/1.1\r\n", "Accept: */*\r\n",
                                                               "Accept-Encoding: gzip, deflate\r\n", "Host: ", Host,
                                                               "\r\n", "Connection: Keep-Alive\r\n", "\r\n"}) {
    Request.Bytes(AsBytes(Text));
  }
  if (IsOneLine && !Request.Failed() && !EFI_ERROR(Transport.HttpTransmit(Request.Finish()))) return EFI_SUCCESS;
  return LogFailure(HTTP_FAILURE, u"GET Fail\n");
}

EFI_STATUS ReceiveResponse(Tcp4pack& Transport, HttpResponse& Response) {
  OnExit ClearProgress{[] {
    gDownloadTotal = 0;
    gDownloadReceived = 0;
  }};
  while (!Response.Complete()) {
    ByteSpan Segment = Response.Room();
    const EFI_STATUS Status = Transport.Receive(Segment);
    if (Status == EFI_CONNECTION_FIN || Status == EFI_TIMEOUT) return Status;
    if (EFI_ERROR(Status)) return LogFailure(HTTP_FAILURE, u"Fail6\n");
    RETURN_IF_ERROR(Response.Advance(Segment.size()));
    gDownloadTotal = Response.Total();
    gDownloadReceived = Response.Received();
  }
  return EFI_SUCCESS;
}

EFI_STATUS HTTP_RecieveFile(Tcp4pack& Transport, ByteBuffer& Body) {
  NetDebugPrint(u"HTTP ReceiveFile1\n");
  Body.Clear();
  const auto Response = MakePool<HttpResponse>();
  const EFI_STATUS Status = Response ? ReceiveResponse(Transport, *Response) : EFI_OUT_OF_RESOURCES;
  NetDebugPrint(u"ReceiveFile fin, Status = %r\n", Status);
  return EFI_ERROR(Status) ? Status : Response->TakeBody(Body);
}

void LogNewestRelease(const INDEX_ENTRY& Entry) {
  NetDebugPrint(u"Final (HTTPptr->IdexDataptr)->Version = %04d\n", Entry.Version);
  NetDebugPrint(u"Final (HTTPptr->IdexDataptr)->ROMPath = %s\n", Entry.ROMPath.Get());
  NetDebugPrint(u"Final (HTTPptr->IdexDataptr)->Name = %s\n", Entry.Name.Get());
}

}  // namespace

EFI_STATUS EFIAPI StrToIPv4(const CHAR16* Text, EFI_IPv4_ADDRESS* Address) {
  CHAR8 Ascii[MaxAddressText];
  const UINTN Length = std::min(TextLength(Text), MaxAddressText);
  std::copy_n(Text, Length, Ascii);
  const auto Parsed = ParseDottedAddress(TrimBlanks({Ascii, Length}));
  if (Parsed && Address) *Address = *Parsed;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI HTTPInit(TOVU_HTTP_PROTOCOL*, HTTP_INSTANCE** Instance, const EFI_IPv4_ADDRESS* StationAddress,
                           const EFI_IPv4_ADDRESS* SubnetMask) {
  NetDebugPrint(u"HTTP Init Start\n");
  *Instance = MakePool<HTTP_INSTANCE>(*StationAddress, *SubnetMask).Release();
  return *Instance ? EFI_SUCCESS : LogFailure(EFI_OUT_OF_RESOURCES, u"Allocate memory fail\n");
}

EFI_STATUS EFIAPI HTTPConnect(TOVU_HTTP_PROTOCOL*, EFI_HANDLE Controller, const EFI_IP4_IPCONFIG_DATA* Routes,
                              HTTP_INSTANCE* Instance) {
  NetDebugPrint(u"HTTP Connect\n");
  if (!Controller) return EFI_ABORTED;
  RETURN_IF_ERROR(Instance->Transport.Connect(Controller, Routes, gServerAddress, HttpPort));
  NetDebugPrint(u"HTTP Start\n");
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GET_Idx(TOVU_HTTP_PROTOCOL*, HTTP_INSTANCE* Instance, const CHAR8* Host, const CHAR8* Path) {
  EFI_STATUS Status = HTTP_GET(Instance->Transport, Host, Path);
  NetDebugPrint(u"GET_Idx Status = %r\n", Status);
  RETURN_IF_ERROR(LogFailure(Status, u"HTTP_GET cmd fail\n"));

  ByteBuffer Index;
  Status = HTTP_RecieveFile(Instance->Transport, Index);
  NetDebugPrint(u"HTTP_RecieveFile end, Status = %r\n", Status);
  NetDebugPrint(u"contentBufferSize = %d\n", Index.Size());
  RETURN_IF_ERROR(Status);

  RETURN_IF_ERROR(AnalyzeIdx(AsAscii(Index), Instance->IdexDataptr));
  if (!Instance->IdexDataptr.Empty()) LogNewestRelease(Instance->IdexDataptr[0]);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI HTTPDisconnect(TOVU_HTTP_PROTOCOL*, HTTP_INSTANCE* Instance) {
  NetDebugPrint(u"HTTP Disconnect\n");
  return LogFailure(Instance->Transport.Disconnect(), u"HTTP Disconnect Fail = %r\n");
}

EFI_STATUS EFIAPI Download_File(TOVU_DOWNLOAD_PROTOCOL* This, const CHAR8* Host, const CHAR8* Path, BOOLEAN Unzip,
                                BOOLEAN CopyToUsb, UINT8** Rom, UINT64* RomSize) {
  NetDebugPrint(u"Download_File\n");
  if (!Path || !This->HttpInstance) return EFI_INVALID_PARAMETER;
  HTTP_INSTANCE& Instance = *This->HttpInstance;
  RETURN_IF_ERROR(LogFailure(HTTP_GET(Instance.Transport, Host, Path), u"HTTP_GET File cmd Fail\n"));
  RETURN_IF_ERROR(LogFailure(HTTP_RecieveFile(Instance.Transport, Instance.ZipRom), u"HTTP_RecieveFile Fail\n"));
  NetDebugPrint(u"HTTPptr->zipRomSize = %d\n", Instance.ZipRom.Size());

  if (Unzip) {
    RETURN_IF_ERROR(LogFailure(UnzipRom(Instance.ZipRom, Instance.Unzipped), u"File Unzip fail, Status = %r\n"));
    *Rom = Instance.Unzipped.Rom.Data();
    *RomSize = Instance.Unzipped.Rom.Size();
    NetDebugPrint(u"*Rom = %x\n", *Rom);
    NetDebugPrint(u"*RomSize = %d\n", *RomSize);
  }
  // The copy is a courtesy: the download has succeeded with or without it.
  if (CopyToUsb) CopyFileToUSB(Instance, Unzip);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetDownloadProgress(TOVU_DOWNLOAD_PROTOCOL*, UINT64* Total, UINT64* Received) {
  *Total = gDownloadTotal;
  *Received = gDownloadReceived;
  return EFI_SUCCESS;
}
