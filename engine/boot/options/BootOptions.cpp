#include "engine/boot/options/BootOptions.h"

#include "engine/boot/devices/DeviceNames.h"
#include "engine/boot/launch/BootFlow.h"
#include "engine/boot/legacy/LegacyGroups.h"
#include "engine/boot/options/BootOrder.h"
#include "engine/boot/options/KeyOptions.h"
#include "engine/boot/options/OptionKind.h"
#include "engine/variables/Variables.h"
#include "platform/base/ByteReader.h"
#include "platform/base/Nvram.h"

namespace {

constexpr UINT16 HIGHEST_OPTION_NUMBER = 0xFFFF;

ByteView TakeDescription(ByteReader& Value) {
  ByteReader Scan = Value;
  while (Scan.U16() != 0) {
  }
  if (Scan.Failed()) Value.Fail();
  return Value.Take(Scan.Position() - Value.Position());
}

// The paths up to the last end node that a walk reaches without leaving the list.
ByteView WholePaths(ByteView List) {
  UINTN Length = 0;
  for (ByteReader Nodes{List}; !Nodes.Empty();) {
    const auto Node = Nodes.Read<EFI_DEVICE_PATH_PROTOCOL>();
    Nodes.Skip(Node.Length - sizeof Node);
    if (Nodes.Failed() || Node.Type == 0) break;
    if (Node.Is(END_DEVICE_PATH_TYPE, END_ENTIRE_DEVICE_PATH_SUBTYPE)) Length = Nodes.Position();
  }
  return List.first(Length);
}

void AppendDiskSize(BOOT_OPTION_ENTRY& Option) {
  const PoolString Size = GetDiskSizeText(Option.FilePath());
  if (!Size) return;
  if (PoolString Joined = JoinText({WithoutTrailingBlanks(ViewOf(Option.Description)), ViewOf(Size)}))
    Option.Description = std::move(Joined);
}

// An option that is absent or malformed is passed over; only a lack of memory is a failure.
bool LoadOption(const OPTION_KIND& Kind, UINT16 Number) {
  ByteBuffer Value;
  BOOT_OPTION_ENTRY Option;
  Option.OptionNumber = Number;
  EFI_STATUS Status = GetVariableRealloc(OptionVariableName{Kind.Prefix, Number}, EFI_GLOBAL_VARIABLE, Value);
  if (!EFI_ERROR(Status)) Status = ParseLoadOption(Value.Span(), Option);
  if (EFI_ERROR(Status)) return Status != EFI_OUT_OF_RESOURCES;

  if (&Kind == &BOOT_OPTION_KIND) AppendDiskSize(Option);
  return Kind.Options.Append(std::move(Option));
}

EFI_STATUS LoadAllOptions() {
  Vector<NUMBERED_VARIABLE_NAME> Names;
  RETURN_IF_ERROR(ListNumberedVariables(Names));
  for (const auto [Kind, Number] : Names) {
    if (Kind == NUMBERED_VARIABLE::Key) {
      RegisterKeyOption(Number);
    } else if (!LoadOption(Kind == NUMBERED_VARIABLE::Boot ? BOOT_OPTION_KIND : DRIVER_OPTION_KIND, Number)) {
      return EFI_OUT_OF_RESOURCES;
    }
  }
  return EFI_SUCCESS;
}

EFI_STATUS LoadFirstBootOption() {
  ByteBuffer Order = GetVariableValueCopy(VARIABLE_INDEX_BOOT_ORDER);
  const std::span<UINT16> Numbers = AsNumbers(Order.Span());
  return Numbers.empty() || LoadOption(BOOT_OPTION_KIND, Numbers[0]) ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

void ChoosePlaceholder(const OPTION_KIND& Kind) {
  Kind.Placeholder = HIGHEST_OPTION_NUMBER;
  while (Kind.Find(Kind.Placeholder)) --Kind.Placeholder;
}

}  // namespace

Vector<BOOT_OPTION_ENTRY> gBootOptions;
Vector<BOOT_OPTION_ENTRY> gDriverOptions;
bool gOptionsIncomplete;
UINT16 gBootOrderPlaceholder = HIGHEST_OPTION_NUMBER;
UINT16 gDriverOrderPlaceholder = HIGHEST_OPTION_NUMBER;

EFI_STATUS ParseLoadOption(ByteView Value, BOOT_OPTION_ENTRY& Option) {
  ByteReader Reader{Value};
  const auto Header = Reader.Read<EFI_LOAD_OPTION>();
  const ByteView Description = TakeDescription(Reader);
  const ByteView Paths = WholePaths(Reader.Take(Header.FilePathListLength));
  if (Reader.Failed() || Paths.empty()) return EFI_COMPROMISED_DATA;

  Option.Attributes = Header.Attributes;
  Option.Description = AllocArray<CHAR16>(Description.size() / sizeof(CHAR16));
  if (!Option.Description || !Option.FilePathList.Assign(Paths) || !Option.OptionalData.Assign(Reader.Rest()))
    return EFI_OUT_OF_RESOURCES;
  memcpy(Option.Description.Get(), Description.data(), Description.size());
  return EFI_SUCCESS;
}

EFI_STATUS EnumerateBootOptions() {
  for (const OPTION_KIND* Kind : {&BOOT_OPTION_KIND, &DRIVER_OPTION_KIND}) {
    Kind->Options.Clear();
    Kind->Deleted.Clear();
  }
  gBootHotKeys.Clear();

  const bool FirstOnly = ReadBootFlow() == BOOT_FLOW_RETURN_AFTER_BOOT;
  const EFI_STATUS Status = FirstOnly ? LoadFirstBootOption() : LoadAllOptions();
  gOptionsIncomplete = EFI_ERROR(Status);
  ChoosePlaceholder(BOOT_OPTION_KIND);
  ChoosePlaceholder(DRIVER_OPTION_KIND);
  // Orders made from some of the options would lose the others.
  if (EFI_ERROR(Status) || FirstOnly) return Status == EFI_OUT_OF_RESOURCES ? EFI_UNSUPPORTED : Status;

  RebuildBootOrder();
  RebuildDriverOrder();
  return EFI_SUCCESS;
}

BOOT_OPTION_ENTRY* FindBootOption(UINT16 Number) { return BOOT_OPTION_KIND.Find(Number); }
BOOT_OPTION_ENTRY* FindDriverOption(UINT16 Number) { return DRIVER_OPTION_KIND.Find(Number); }

const CHAR16* GetBootOptionName(const BOOT_OPTION_ENTRY& Option) {
  return Option.IsLegacyGroup() ? GetLegacyGroupName(Option) : Option.Description.Get();
}
