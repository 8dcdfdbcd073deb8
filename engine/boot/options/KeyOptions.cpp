#include "engine/boot/options/KeyOptions.h"

#include "engine/boot/options/OptionKind.h"
#include "platform/base/ByteReader.h"
#include "platform/base/Nvram.h"

namespace {

UINT32 ShiftStateOf(UINT32 KeyData) {
  static constexpr struct {
    UINT32 Modifier;
    UINT32 ShiftState;
  } Modifiers[] = {
      {KEY_OPTION_SHIFT_PRESSED, EFI_LEFT_SHIFT_PRESSED | EFI_RIGHT_SHIFT_PRESSED},
      {KEY_OPTION_CONTROL_PRESSED, EFI_LEFT_CONTROL_PRESSED | EFI_RIGHT_CONTROL_PRESSED},
      {KEY_OPTION_ALT_PRESSED, EFI_LEFT_ALT_PRESSED | EFI_RIGHT_ALT_PRESSED},
      {KEY_OPTION_LOGO_PRESSED, EFI_LEFT_LOGO_PRESSED | EFI_RIGHT_LOGO_PRESSED},
      {KEY_OPTION_MENU_PRESSED, EFI_MENU_KEY_PRESSED},
      {KEY_OPTION_SYS_REQ_PRESSED, EFI_SYS_REQ_PRESSED},
  };
  UINT32 State = EFI_SHIFT_STATE_VALID;
  for (const auto [Modifier, ShiftState] : Modifiers) {
    if (KeyData & Modifier) State |= ShiftState;
  }
  return State;
}

bool MatchesItsBootOption(const EFI_KEY_OPTION& Option) {
  const ByteBuffer Value =
      ReadNvramVariable(OptionVariableName{BOOT_OPTION_KIND.Prefix, Option.BootOption}, EFI_GLOBAL_VARIABLE);
  UINT32 Crc = 0;
  if (!Value.Empty()) gBS->CalculateCrc32(Value.Data(), Value.Size(), &Crc);
  return Crc != 0 && Crc == Option.BootOptionCrc;
}

void AnnounceKeyOptionSupport() {
  static constexpr CHAR16 Name[] = u"BootOptionSupport";
  UINT32 Attributes = 0;
  const ByteBuffer Stored = ReadNvramVariable(Name, EFI_GLOBAL_VARIABLE, &Attributes);
  const UINT32 Support = ByteReader{Stored.Span()}.U32() | EFI_BOOT_OPTION_SUPPORT_KEY;
  WriteNvramValue(Name, EFI_GLOBAL_VARIABLE, Stored.Empty() ? VARIABLE_BS_RT : Attributes, Support);
}

}  // namespace

Vector<BOOT_HOT_KEY> gBootHotKeys;

void RegisterKeyOption(UINT16 Number) {
  const ByteBuffer Value = ReadNvramVariable(OptionVariableName{u"Key", Number}, EFI_GLOBAL_VARIABLE);
  ByteReader Reader{Value.Span()};
  const auto Option = Reader.Read<EFI_KEY_OPTION>();
  const UINT32 KeyCount = Option.KeyData >> KEY_OPTION_KEY_COUNT_SHIFT;
  const EFI_INPUT_KEY Key = KeyCount > 0 ? Reader.Read<EFI_INPUT_KEY>() : EFI_INPUT_KEY{};
  // The poller sees one key at a time, so it could never recognise a sequence.
  if (Reader.Failed() || KeyCount > 1 || !MatchesItsBootOption(Option)) return;
  static_cast<void>(
      gBootHotKeys.Append({{Key, {ShiftStateOf(Option.KeyData), 0}}, Option.BootOption, Option.BootOptionCrc}));
}

void EnumerateKeyOptions() {
  gBootHotKeys.Clear();
  AnnounceKeyOptionSupport();
  Vector<NUMBERED_VARIABLE_NAME> Names;
  ListNumberedVariables(Names);
  for (const auto [Kind, Number] : Names) {
    if (Kind == NUMBERED_VARIABLE::Key) RegisterKeyOption(Number);
  }
}
