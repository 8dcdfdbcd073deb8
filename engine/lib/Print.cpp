#include "engine/lib/Print.h"

#include "platform/base/Text.h"

namespace {

constexpr UINTN UNLIMITED = ~UINTN{0};

constexpr const CHAR8* WARNING_NAMES[] = {"EFI_SUCCESS", "EFI_WARN_UNKNOWN_GLYPH", "EFI_WARN_DELETE_FAILURE",
                                          "EFI_WARN_WRITE_FAILURE", "EFI_WARN_BUFFER_TOO_SMALL"};
constexpr const CHAR8* INTERRUPT_WARNING_NAMES[] = {"EFI_WARN_INTERRUPT_SOURCE_PENDING",
                                                    "EFI_WARN_INTERRUPT_SOURCE_QUIESCED"};
constexpr const CHAR8* ERROR_NAMES[] = {"EFI_LOAD_ERROR",           "EFI_INVALID_PARAMETER",  "EFI_UNSUPPORTED",
                                        "EFI_BAD_BUFFER_SIZE",      "EFI_BUFFER_TOO_SMALL",   "EFI_NOT_READY",
                                        "EFI_DEVICE_ERROR",         "EFI_WRITE_PROTECTED",    "EFI_OUT_OF_RESOURCES",
                                        "EFI_VOLUME_CORRUPTED",     "EFI_VOLUME_FULL",        "EFI_NO_MEDIA",
                                        "EFI_MEDIA_CHANGED",        "EFI_NOT_FOUND",          "EFI_ACCESS_DENIED",
                                        "EFI_NO_RESPONSE",          "EFI_NO_MAPPING",         "EFI_TIMEOUT",
                                        "EFI_NOT_STARTED",          "EFI_ALREADY_STARTED",    "EFI_ABORTED",
                                        "EFI_ICMP_ERROR",           "EFI_TFTP_ERROR",         "EFI_PROTOCOL_ERROR",
                                        "EFI_INCOMPATIBLE_VERSION", "EFI_SECURITY_VIOLATION", "EFI_CRC_ERROR",
                                        "EFI_END_OF_MEDIA",         "EFI_UNDEFINED_29",       "EFI_UNDEFINED_30"};
constexpr const CHAR8* PLATFORM_ERROR_NAMES[] = {"EFI_INTERRUPT_PENDING", "EFI_REQUEST_UNLOAD_IMAGE",
                                                 "EFI_NOT_AVAILABLE_YET"};
constexpr const CHAR8* DATABASE_ERROR_NAMES[] = {"EFI_DBE_EOF", "EFI_DBE_BOF"};

// Statuses with consecutive values.
struct STATUS_RUN {
  EFI_STATUS First;
  std::span<const CHAR8* const> Names;
};
constexpr STATUS_RUN STATUS_RUNS[] = {
    {EFI_SUCCESS, WARNING_NAMES},
    {0x2000000000000000, INTERRUPT_WARNING_NAMES},
    {EFI_LOAD_ERROR, ERROR_NAMES},
    {0xA000000000000000, PLATFORM_ERROR_NAMES},
    {0xC000000000000001, DATABASE_ERROR_NAMES},
};

struct FIELD {
  bool ZeroPadded = false;
  UINT32 Width = 0;
};

// Without a buffer it only counts.
class Printer {
 public:
  Printer(CHAR16* Destination, UINTN Characters) : Buffer(Destination), Room(Characters) {}

  UINTN Print(const CHAR16* Format, PrintArguments Values) {
    Arguments = Values;
    while (*Format && Length < Room) {
      if (*Format == u'%') {
        Format = Convert(Format + 1);
      } else {
        Put(*Format++);
      }
    }
    if (Buffer) Buffer[Length] = 0;
    return Length;
  }

 private:
  // Returns the format behind the conversion.
  const CHAR16* Convert(const CHAR16* Format) {
    const FIELD Field = ReadField(Format);
    const bool Long = Format[0] == u'l' && TextView{u"dixX"}.find(Format[1]) != TextView::npos;
    if (Long) ++Format;

    switch (const CHAR16 Letter = *Format) {
      case 0: return Format;
      case u's': PutText(static_cast<const CHAR16*>(Next().Pointer)); break;
      case u'S':
      case u'a': PutText(static_cast<const UINT8*>(Next().Pointer)); break;
      case u'c': Put(static_cast<CHAR16>(Next().Number)); break;
      case u'g':
      case u'G': PutGuid(static_cast<const EFI_GUID*>(Next().Pointer), Letter == u'G'); break;
      case u'r': PutStatus(Next().Number); break;
      case u'd':
      case u'i': PutDecimal(Long ? static_cast<INT64>(Next().Number) : static_cast<INT32>(Next().Number), Field); break;
      case u'x':
      case u'X': PutHex(Long ? Next().Number : static_cast<UINT32>(Next().Number), Field, Letter == u'X'); break;
      default: Put(Letter);
    }
    return Format + 1;
  }

  FIELD ReadField(const CHAR16*& Format) {
    FIELD Field{.ZeroPadded = *Format == u'0'};
    if (Field.ZeroPadded) ++Format;
    if (*Format == u'*') {
      ++Format;
      Field.Width = static_cast<UINT32>(Next().Number);
      return Field;
    }
    while (*Format >= u'0' && *Format <= u'9') Field.Width = Field.Width * 10 + (*Format++ - u'0');
    return Field;
  }

  PRINT_ARGUMENT Next() {
    if (Arguments.empty()) return 0;
    return std::exchange(Arguments, Arguments.subspan(1)).front();
  }

  void Put(CHAR16 Character) {
    if (Length == Room) return;
    if (Buffer) Buffer[Length] = Character;
    ++Length;
  }

  template <class Character>
  void PutText(const Character* Text) {
    while (Text && Length < Room && *Text) Put(*Text++);
  }

  void PutNumber(UINT64 Magnitude, bool Negative, TextView Digits, FIELD Field) {
    CHAR16 Reversed[sizeof "18446744073709551615"];
    UINTN Count = 0;
    do {
      Reversed[Count++] = Digits[Magnitude % Digits.size()];
      Magnitude /= Digits.size();
    } while (Magnitude != 0);

    if (Negative && Field.ZeroPadded) Put(u'-');
    for (UINTN Used = Count + Negative; Used < Field.Width && Length < Room; ++Used) {
      Put(Field.ZeroPadded ? u'0' : u' ');
    }
    if (Negative && !Field.ZeroPadded) Put(u'-');
    while (Count > 0) Put(Reversed[--Count]);
  }

  void PutDecimal(INT64 Value, FIELD Field) {
    PutNumber(Value < 0 ? -static_cast<UINT64>(Value) : Value, Value < 0, u"0123456789", Field);
  }

  void PutHex(UINT64 Value, FIELD Field, bool UpperCase) {
    PutNumber(Value, false, UpperCase ? u"0123456789ABCDEF" : u"0123456789abcdef", Field);
  }

  void PutGuid(const EFI_GUID* Guid, bool UpperCase) {
    if (!Guid) return;
    const auto Group = [&](const CHAR16* Before, auto Value) {
      PutText(Before);
      PutHex(Value, {true, 2 * sizeof Value}, UpperCase);
    };
    Group(u"", Guid->Data1);
    Group(u"-", Guid->Data2);
    Group(u"-", Guid->Data3);
    for (UINTN Index = 0; Index < sizeof Guid->Data4; ++Index) {
      Group(Index == 0 || Index == 2 ? u"-" : u"", Guid->Data4[Index]);
    }
  }

  void PutStatus(EFI_STATUS Status) {
    if (const CHAR8* Name = GetStatusName(Status)) return PutText(Name);
    PutText(u"Status Code(");
    PutHex(static_cast<UINT32>(Status), {}, true);
    Put(u')');
  }

  CHAR16* Buffer;
  UINTN Room;  // without the terminator
  UINTN Length = 0;
  PrintArguments Arguments;
};

}  // namespace

UINTN WideVSPrint(CHAR16* Buffer, UINTN Count, const CHAR16* Format, PrintArguments Arguments) {
  if (!Buffer || !Format) return ~UINTN{0};
  return Printer{Buffer, Count == 0 ? UNLIMITED : Count - 1}.Print(Format, Arguments);
}

PoolString WideVFormat(const CHAR16* Format, PrintArguments Arguments) {
  if (!Format) return nullptr;
  const UINTN Count = Printer{nullptr, UNLIMITED}.Print(Format, Arguments) + 1;
  PoolString Text = AllocArray<CHAR16>(Count);
  WideVSPrint(Text.Get(), Count, Format, Arguments);
  return Text;
}

const CHAR8* GetStatusName(EFI_STATUS Status) {
  for (const STATUS_RUN& Run : STATUS_RUNS) {
    if (Status - Run.First < Run.Names.size()) return Run.Names[Status - Run.First];
  }
  return nullptr;
}
