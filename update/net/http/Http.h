// The HTTP client: the update index and the firmware image, over one connection to port 80.
#pragma once

#include "update/net/NetClient.h"
#include "update/net/download/UpdateIndex.h"
#include "update/net/download/Zip.h"
#include "update/net/transport/TcpTransport.h"

struct HTTP_INSTANCE {
  HTTP_INSTANCE(const EFI_IPv4_ADDRESS& Station, const EFI_IPv4_ADDRESS& Mask) : Transport(Station, Mask) {}

  Tcp4pack Transport;
  Vector<INDEX_ENTRY> IdexDataptr;  // newest first; empty when the index names no usable release
  ByteBuffer ZipRom;                // the last download
  ZIP_ENTRY Unzipped;
};

EFI_STATUS EFIAPI StrToIPv4(const CHAR16* Text, EFI_IPv4_ADDRESS* Address);
EFI_STATUS EFIAPI HTTPInit(TOVU_HTTP_PROTOCOL* This, HTTP_INSTANCE** Instance, const EFI_IPv4_ADDRESS* StationAddress,
                           const EFI_IPv4_ADDRESS* SubnetMask);
EFI_STATUS EFIAPI HTTPConnect(TOVU_HTTP_PROTOCOL* This, EFI_HANDLE Controller, const EFI_IP4_IPCONFIG_DATA* Routes,
                              HTTP_INSTANCE* Instance);
EFI_STATUS EFIAPI GET_Idx(TOVU_HTTP_PROTOCOL* This, HTTP_INSTANCE* Instance, const CHAR8* Host, const CHAR8* Path);
EFI_STATUS EFIAPI HTTPDisconnect(TOVU_HTTP_PROTOCOL* This, HTTP_INSTANCE* Instance);

EFI_STATUS EFIAPI Download_File(TOVU_DOWNLOAD_PROTOCOL* This, const CHAR8* Host, const CHAR8* Path, BOOLEAN Unzip,
                                BOOLEAN CopyToUsb, UINT8** Rom, UINT64* RomSize);
EFI_STATUS EFIAPI GetDownloadProgress(TOVU_DOWNLOAD_PROTOCOL* This, UINT64* Total, UINT64* Received);
