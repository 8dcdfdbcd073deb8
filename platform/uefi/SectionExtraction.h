// Sections of a firmware file that hold other sections, and the protocols that open them.
#pragma once

#include "platform/uefi/Base.h"

// Each of the two follows the common section header.
enum : UINT8 { EFI_NOT_COMPRESSED, EFI_STANDARD_COMPRESSION };
struct [[gnu::packed]] EFI_COMPRESSION_SECTION {
  UINT32 UncompressedLength;
  UINT8 CompressionType;
};

struct EFI_GUID_DEFINED_SECTION {
  EFI_GUID SectionDefinitionGuid;
  UINT16 DataOffset;  // from the start of the common header
  UINT16 Attributes;
};

struct EFI_DECOMPRESS_PROTOCOL {
  static constexpr EFI_GUID Guid = "D8117CFE-94A6-11D4-9A3A-0090273FC14D"_guid;

  EFI_STATUS(EFIAPI* GetInfo)
  (EFI_DECOMPRESS_PROTOCOL* This, const void* Source, UINT32 SourceSize, UINT32* DestinationSize, UINT32* ScratchSize);
  EFI_STATUS(EFIAPI* Decompress)
  (EFI_DECOMPRESS_PROTOCOL* This, const void* Source, UINT32 SourceSize, void* Destination, UINT32 DestinationSize,
   void* Scratch, UINT32 ScratchSize);
};

inline constexpr EFI_GUID CRC32_SECTION_GUID = "FC1BCDB0-7D31-49AA-936A-A4600D9DD083"_guid;
inline constexpr EFI_GUID LZMA_SECTION_GUID = "EE4E5898-3914-4259-9D6E-DC7BD79403CF"_guid;
inline constexpr EFI_GUID LZMA_X86_SECTION_GUID = "D42AE6BD-1352-4BFB-909A-CA72A6EAE889"_guid;

// Installed under the GUID that defines the section. The caller frees the output.
struct EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL {
  EFI_STATUS(EFIAPI* ExtractSection)
  (const EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL* This, const void* Section, void** Output, UINTN* OutputSize,
   UINT32* AuthenticationStatus);
};
