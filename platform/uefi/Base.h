// The scalar types, status codes and GUIDs that every UEFI interface is made of.
#pragma once

#include <cstddef>
#include <cstdint>

#define EFIAPI __attribute__((ms_abi))

using UINT8 = std::uint8_t;
using UINT16 = std::uint16_t;
using UINT32 = std::uint32_t;
using UINT64 = std::uint64_t;
using UINTN = std::size_t;
using INT8 = std::int8_t;
using INT16 = std::int16_t;
using INT32 = std::int32_t;
using INT64 = std::int64_t;
using INTN = std::ptrdiff_t;
using CHAR8 = char;
using CHAR16 = char16_t;
using BOOLEAN = UINT8;  // not bool: other drivers and stored records may hold any byte in it

using EFI_STATUS = UINTN;
using EFI_HANDLE = void*;
using EFI_EVENT = void*;
using EFI_TPL = UINTN;
using EFI_LBA = UINT64;
using EFI_PHYSICAL_ADDRESS = UINT64;

constexpr EFI_STATUS EFI_ERROR_BIT = EFI_STATUS{1} << 63;
constexpr bool EFI_ERROR(EFI_STATUS Status) { return (Status & EFI_ERROR_BIT) != 0; }

// Leaves the calling function with the status of a step that failed.
#define RETURN_IF_ERROR(Step)                                                              \
  do {                                                                                     \
    if (const EFI_STATUS StepStatus_ = (Step); EFI_ERROR(StepStatus_)) return StepStatus_; \
  } while (false)

constexpr EFI_STATUS EFI_SUCCESS = 0;
constexpr EFI_STATUS EFI_WARN_UNKNOWN_GLYPH = 1;
constexpr EFI_STATUS EFI_WARN_DELETE_FAILURE = 2;
constexpr EFI_STATUS EFI_WARN_WRITE_FAILURE = 3;
constexpr EFI_STATUS EFI_WARN_BUFFER_TOO_SMALL = 4;
constexpr EFI_STATUS EFI_LOAD_ERROR = EFI_ERROR_BIT | 1;
constexpr EFI_STATUS EFI_INVALID_PARAMETER = EFI_ERROR_BIT | 2;
constexpr EFI_STATUS EFI_UNSUPPORTED = EFI_ERROR_BIT | 3;
constexpr EFI_STATUS EFI_BAD_BUFFER_SIZE = EFI_ERROR_BIT | 4;
constexpr EFI_STATUS EFI_BUFFER_TOO_SMALL = EFI_ERROR_BIT | 5;
constexpr EFI_STATUS EFI_NOT_READY = EFI_ERROR_BIT | 6;
constexpr EFI_STATUS EFI_DEVICE_ERROR = EFI_ERROR_BIT | 7;
constexpr EFI_STATUS EFI_WRITE_PROTECTED = EFI_ERROR_BIT | 8;
constexpr EFI_STATUS EFI_OUT_OF_RESOURCES = EFI_ERROR_BIT | 9;
constexpr EFI_STATUS EFI_VOLUME_CORRUPTED = EFI_ERROR_BIT | 10;
constexpr EFI_STATUS EFI_VOLUME_FULL = EFI_ERROR_BIT | 11;
constexpr EFI_STATUS EFI_NO_MEDIA = EFI_ERROR_BIT | 12;
constexpr EFI_STATUS EFI_MEDIA_CHANGED = EFI_ERROR_BIT | 13;
constexpr EFI_STATUS EFI_NOT_FOUND = EFI_ERROR_BIT | 14;
constexpr EFI_STATUS EFI_ACCESS_DENIED = EFI_ERROR_BIT | 15;
constexpr EFI_STATUS EFI_NO_RESPONSE = EFI_ERROR_BIT | 16;
constexpr EFI_STATUS EFI_NO_MAPPING = EFI_ERROR_BIT | 17;
constexpr EFI_STATUS EFI_TIMEOUT = EFI_ERROR_BIT | 18;
constexpr EFI_STATUS EFI_NOT_STARTED = EFI_ERROR_BIT | 19;
constexpr EFI_STATUS EFI_ALREADY_STARTED = EFI_ERROR_BIT | 20;
constexpr EFI_STATUS EFI_ABORTED = EFI_ERROR_BIT | 21;
constexpr EFI_STATUS EFI_ICMP_ERROR = EFI_ERROR_BIT | 22;
constexpr EFI_STATUS EFI_TFTP_ERROR = EFI_ERROR_BIT | 23;
constexpr EFI_STATUS EFI_PROTOCOL_ERROR = EFI_ERROR_BIT | 24;
constexpr EFI_STATUS EFI_INCOMPATIBLE_VERSION = EFI_ERROR_BIT | 25;
constexpr EFI_STATUS EFI_SECURITY_VIOLATION = EFI_ERROR_BIT | 26;
constexpr EFI_STATUS EFI_CRC_ERROR = EFI_ERROR_BIT | 27;
constexpr EFI_STATUS EFI_END_OF_MEDIA = EFI_ERROR_BIT | 28;
constexpr EFI_STATUS EFI_END_OF_FILE = EFI_ERROR_BIT | 31;
constexpr EFI_STATUS EFI_INVALID_LANGUAGE = EFI_ERROR_BIT | 32;
constexpr EFI_STATUS EFI_COMPROMISED_DATA = EFI_ERROR_BIT | 33;

// Packed, because GUIDs lie at any offset in IFR, device paths and variables.
struct [[gnu::packed]] EFI_GUID {
  UINT32 Data1;
  UINT16 Data2;
  UINT16 Data3;
  UINT8 Data4[8];

  constexpr bool operator==(const EFI_GUID&) const = default;
};
static_assert(sizeof(EFI_GUID) == 16);

// Has no definition: reaching it makes a malformed GUID literal a compile-time error.
void MalformedGuidLiteral();

// "8BE4DF61-93CA-11D2-AA0D-00E098032B8C"_guid
consteval EFI_GUID operator""_guid(const char* Text, std::size_t Length) {
  if (Length != 36) MalformedGuidLiteral();
  auto Hex = [&Text](int Digits) {
    if (*Text == '-') ++Text;
    UINT32 Value = 0;
    for (; Digits > 0; --Digits, ++Text) {
      const char Letter = *Text | ('a' - 'A');
      const bool IsDigit = *Text >= '0' && *Text <= '9';
      if (!IsDigit && (Letter < 'a' || Letter > 'f')) MalformedGuidLiteral();
      Value = Value * 16 + (IsDigit ? *Text - '0' : Letter - 'a' + 10);
    }
    return Value;
  };
  EFI_GUID Guid{Hex(8), static_cast<UINT16>(Hex(4)), static_cast<UINT16>(Hex(4)), {}};
  for (UINT8& Byte : Guid.Data4) Byte = static_cast<UINT8>(Hex(2));
  return Guid;
}

struct EFI_TIME {
  UINT16 Year;
  UINT8 Month;
  UINT8 Day;
  UINT8 Hour;
  UINT8 Minute;
  UINT8 Second;
  UINT8 Pad1;
  UINT32 Nanosecond;
  INT16 TimeZone;
  UINT8 Daylight;
  UINT8 Pad2;
};
static_assert(sizeof(EFI_TIME) == 16);

constexpr INT16 EFI_UNSPECIFIED_TIMEZONE = 0x07FF;

struct EFI_IPv4_ADDRESS {
  UINT8 Addr[4];

  constexpr bool operator==(const EFI_IPv4_ADDRESS&) const = default;
};

struct EFI_MAC_ADDRESS {
  UINT8 Addr[32];
};
