#include "engine/boot/options/OptionKind.h"

#include <algorithm>

#include "engine/lib/Print.h"
#include "engine/lib/Strings.h"
#include "engine/variables/Variables.h"
#include "platform/base/Firmware.h"
#include "platform/uefi/SystemTable.h"
#include "platform/uefi/UnicodeCollation.h"

namespace {

constexpr UINTN NUMBER_DIGITS = 4;
constexpr UINTN USUAL_NAME_LENGTH = 40;

Vector<BOOT_OPTION_ENTRY> gDeletedBootOptions;
Vector<BOOT_OPTION_ENTRY> gDeletedDriverOptions;

std::optional<NUMBERED_VARIABLE_NAME> ClassifyName(EFI_UNICODE_COLLATION_PROTOCOL& Collation, const CHAR16* Name) {
  static constexpr struct {
    NUMBERED_VARIABLE Kind;
    TextView Prefix;
  } Kinds[] = {
      {NUMBERED_VARIABLE::Boot, u"Boot"},
      {NUMBERED_VARIABLE::Driver, u"Driver"},
      {NUMBERED_VARIABLE::Key, u"Key"},
  };
  for (const auto& [Kind, Prefix] : Kinds) {
    if (TextLength(Name) != Prefix.size() + NUMBER_DIGITS) continue;
    CHAR16 Pattern[USUAL_NAME_LENGTH];
    WideSPrint(Pattern, u"%s[0-9a-f][0-9a-f][0-9a-f][0-9a-f]", Prefix.data());
    if (!Collation.MetaiMatch(&Collation, Name, Pattern)) continue;
    return {{Kind, static_cast<UINT16>(StringToNumber(Name + Prefix.size(), NUMBER_BASE::Hexadecimal))}};
  }
  return std::nullopt;
}

EFI_STATUS NextVariableName(Vector<CHAR16>& Name, EFI_GUID& Guid) {
  UINTN Size = Name.Span().size_bytes();
  const EFI_STATUS Status = gRT->GetNextVariableName(&Size, Name.Data(), &Guid);
  if (Status != EFI_BUFFER_TOO_SMALL) return Status;
  if (!Name.Resize(Size / sizeof(CHAR16) + 1)) return EFI_OUT_OF_RESOURCES;
  return gRT->GetNextVariableName(&Size, Name.Data(), &Guid);
}

}  // namespace

const OPTION_KIND BOOT_OPTION_KIND{u"Boot",      u"BootOrder",        VARIABLE_INDEX_BOOT_ORDER,
                                   gBootOptions, gDeletedBootOptions, gBootOrderPlaceholder};
const OPTION_KIND DRIVER_OPTION_KIND{u"Driver",      u"DriverOrder",        VARIABLE_INDEX_DRIVER_ORDER,
                                     gDriverOptions, gDeletedDriverOptions, gDriverOrderPlaceholder};

OptionVariableName::OptionVariableName(const CHAR16* Prefix, UINT16 Number) {
  WideSPrint(Text, u"%s%04X", Prefix, Number);
}

BOOT_OPTION_ENTRY* OPTION_KIND::Find(UINT16 Number) const {
  const auto Found = std::ranges::find(Options, Number, &BOOT_OPTION_ENTRY::OptionNumber);
  return Found == Options.end() ? nullptr : Found;
}

bool ContainsNumber(std::span<const UINT16> Numbers, UINT16 Number) {
  return std::ranges::find(Numbers, Number) != Numbers.end();
}

std::span<UINT16> CachedOrder(const OPTION_KIND& Kind) {
  const std::span<UINT16> Order = AsNumbers(CachedBytes(gVariableCache, Kind.OrderIndex));
  return Order.first(std::min(Order.size(), Kind.Options.Size()));
}

void ChooseInOrder(std::span<UINT16> Order, UINTN Place, UINT16 Choice, UINT16 Placeholder) {
  const auto Chosen = Order.begin() + Place;
  if (*Chosen == Choice) return;
  if (Choice == Placeholder) {
    *std::shift_left(Chosen, Order.end(), 1) = Placeholder;
    return;
  }

  const auto Former = std::ranges::find(Order, Choice);
  if (*Chosen != Placeholder) {
    if (Former != Order.end()) *Former = *Chosen;
    *Chosen = Choice;
  } else if (Former == Order.end()) {
    *std::ranges::find(Order, Placeholder) = Choice;
  } else {
    // The enabled places stay together, so the choice becomes the last of them.
    *std::shift_left(Former, std::find(Former, Order.end(), Placeholder), 1) = Choice;
  }
}

EFI_STATUS ListNumberedVariables(Vector<NUMBERED_VARIABLE_NAME>& Names) {
  EFI_UNICODE_COLLATION_PROTOCOL* Collation = LocateUnicodeCollation();
  if (!Collation) return EFI_NOT_FOUND;
  Vector<CHAR16> Name;
  if (!Name.Resize(USUAL_NAME_LENGTH)) return EFI_OUT_OF_RESOURCES;

  for (EFI_GUID Guid{};;) {
    const EFI_STATUS Status = NextVariableName(Name, Guid);
    if (EFI_ERROR(Status)) return Status == EFI_OUT_OF_RESOURCES ? Status : EFI_SUCCESS;
    const auto Numbered = ClassifyName(*Collation, Name.Data());
    if (Numbered && !Names.Contains(*Numbered) && !Names.Append(*Numbered)) return EFI_OUT_OF_RESOURCES;
  }
}
