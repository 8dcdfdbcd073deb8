#include "engine/boot/options/OrderQuestions.h"

#include "engine/boot/legacy/LegacyGroups.h"
#include "engine/boot/legacy/LegacyOrder.h"
#include "engine/boot/options/OptionKind.h"
#include "engine/lib/HiiString.h"
#include "engine/variables/Variables.h"
#include "forms/values/Question.h"
#include "strings/Switches.h"

namespace {

// ChoiceAt gives the choices 0 to Count - 1; "Disabled" follows them.
template <class Function>
EFI_STATUS OfferChoices(CONTROL_DESCRIPTOR& Control, UINTN Count, UINT16 Placeholder, Function ChoiceAt) {
  Vector<CONTROL_OPTION> Choices;
  if (!Choices.Resize(Count + 1)) return EFI_OUT_OF_RESOURCES;
  for (UINTN Index = 0; Index < Count; ++Index) Choices[Index] = ChoiceAt(Index);
  Choices.Last() = {GetSharedString(Control.HiiHandle, GetHiiString(STR_DISABLED).Get()), Placeholder};
  return ReplaceControlOptions(Control, Choices.Span());
}

}  // namespace

EFI_STRING_ID GetBootOptionNameToken(EFI_HII_HANDLE Package, UINTN OptionIndex) {
  return GetSharedString(Package, GetBootOptionName(gBootOptions[OptionIndex]));
}

EFI_STRING_ID GetDriverOptionNameToken(EFI_HII_HANDLE Package, UINTN OptionIndex) {
  return GetSharedString(Package, gDriverOptions[OptionIndex].Description.Get());
}

EFI_STATUS BuildBootOrderOptions(CONTROL_DESCRIPTOR& Control) {
  return OfferChoices(Control, gBootOptions.Size(), gBootOrderPlaceholder, [&](UINTN Index) {
    return CONTROL_OPTION{GetBootOptionNameToken(Control.HiiHandle, Index), gBootOptions[Index].OptionNumber};
  });
}

EFI_STATUS BuildDriverOrderOptions(CONTROL_DESCRIPTOR& Control) {
  return OfferChoices(Control, gDriverOptions.Size(), gDriverOrderPlaceholder, [&](UINTN Index) {
    return CONTROL_OPTION{GetDriverOptionNameToken(Control.HiiHandle, Index), gDriverOptions[Index].OptionNumber};
  });
}

EFI_STATUS BuildLegacyDevOrderOptions(CONTROL_DESCRIPTOR& Control) {
  const BOOT_OPTION_ENTRY* Group = GetSelectedLegacyGroup();
  if (!Group) return EFI_NOT_FOUND;
  if (Control.ControlType == CONTROL_TYPE_POPUP_SEL) Control.Offset += FirstIndexOffset(*Group);
  return OfferChoices(Control, Group->BbsDevices.Size(), gBootOrderPlaceholder, [&](UINTN Index) {
    const BBS_DEVICE_ENTRY& Device = Group->BbsDevices[Index];
    return CONTROL_OPTION{GetSharedString(Control.HiiHandle, Device.Name), Device.BbsIndex};
  });
}

UINT16 GetAdjacentLegacyDevice(const CONTROL_DESCRIPTOR& Control, bool Up) {
  const BOOT_OPTION_ENTRY* Group = GetSelectedLegacyGroup();
  if (!Group) return gBootOrderPlaceholder;
  const std::span<const UINT16> Indexes = CachedLegacyGroup(*Group).Indexes;
  const UINTN Place = (Control.Offset - FirstIndexOffset(*Group)) / sizeof(UINT16);
  if (Place >= Indexes.size() || Indexes[Place] == gBootOrderPlaceholder) return gBootOrderPlaceholder;

  const UINTN Neighbour = Up ? Place - 1 : Place + 1;
  return Indexes[Neighbour < Indexes.size() && Indexes[Neighbour] != gBootOrderPlaceholder ? Neighbour : Place];
}
