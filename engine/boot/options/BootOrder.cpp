#include "engine/boot/options/BootOrder.h"

#include <algorithm>

#include "engine/boot/legacy/LegacyGroups.h"
#include "engine/boot/legacy/LegacyOrder.h"
#include "engine/boot/menus/BootEntries.h"
#include "engine/boot/options/OptionKind.h"
#include "engine/variables/Variables.h"
#include "platform/base/Firmware.h"
#include "platform/base/FirstFailure.h"
#include "platform/base/Nvram.h"

namespace {

// An order under construction, which takes each option at most once.
class OrderBuilder {
 public:
  explicit OrderBuilder(const OPTION_KIND& Of) : Kind(Of), HasMemory(Order.Reserve(Of.Options.Size())) {}

  bool Failed() const { return !HasMemory; }
  std::span<UINT16> Numbers() { return Order.Span(); }

  template <class Predicate>
  void AddListed(std::span<const UINT16> Listed, Predicate IsWanted) {
    for (const UINT16 Number : Listed) {
      if (const BOOT_OPTION_ENTRY* Option = Kind.Find(Number); Option && IsWanted(*Option)) Add(Number);
    }
  }

  template <class Predicate>
  void AddOthers(Predicate IsWanted) {
    for (const BOOT_OPTION_ENTRY& Option : Kind.Options) {
      if (IsWanted(Option)) Add(Option.OptionNumber);
    }
  }

  void FillWithPlaceholders() {
    while (HasMemory && Order.Size() < Kind.Options.Size()) HasMemory = Order.Append(Kind.Placeholder);
  }

 private:
  void Add(UINT16 Number) { HasMemory = HasMemory && (Order.Contains(Number) || Order.Append(Number)); }

  const OPTION_KIND& Kind;
  Vector<UINT16> Order;
  bool HasMemory;
};

bool IsAny(const BOOT_OPTION_ENTRY&) { return true; }
bool IsActive(const BOOT_OPTION_ENTRY& Option) { return Option.IsActive(); }

// Hidden options are never shown as disabled, and keep their attributes.
bool IsShownDisabled(const BOOT_OPTION_ENTRY& Option) { return !Option.IsActive() && !Option.IsHidden(); }

const OPTION_KIND* KindOfOrder(UINT32 VariableIndex) {
  if (VariableIndex == VARIABLE_INDEX_BOOT_ORDER) return &BOOT_OPTION_KIND;
  return VariableIndex == VARIABLE_INDEX_DRIVER_ORDER ? &DRIVER_OPTION_KIND : nullptr;
}

EFI_STATUS WriteGlobal(const CHAR16* Name, ByteView Value) {
  const EFI_STATUS Status = WriteNvramVariable(Name, EFI_GLOBAL_VARIABLE, VARIABLE_NV_BS_RT, Value);
  return Value.empty() && Status == EFI_NOT_FOUND ? EFI_SUCCESS : Status;
}

void RewriteOrder(const OPTION_KIND& Kind) {
  ByteBuffer Stored;
  if (GetVariableRealloc(Kind.OrderName, EFI_GLOBAL_VARIABLE, Stored) == EFI_OUT_OF_RESOURCES) return;
  OrderBuilder Order{Kind};
  Order.AddListed(AsNumbers(Stored.Span()), IsActive);
  Order.AddOthers(IsActive);
  Order.AddOthers(IsAny);
  if (!Order.Failed()) WriteGlobal(Kind.OrderName, AsBytes(Order.Numbers()));
}

void PublishBootCounts() {
  WriteNvramValue<UINT16>(u"BootManager", BOOT_MANAGER_GUID, VARIABLE_BS, gBootOptions.Size());
  PublishBootEntryCount();
}

void PublishDriverCount() {
  WriteNvramValue<UINT16>(u"DriverManager", DRIVER_MANAGER_GUID, VARIABLE_BS, gDriverOptions.Size());
}

ByteBuffer ApplyOrderChange(const OPTION_KIND& Kind, UINT16 NewValue, UINTN Offset) {
  ByteBuffer Value = GetCachedVariableCopy(Kind.OrderIndex);
  const UINTN Places = CachedOrder(Kind).size(), Place = Offset / sizeof(UINT16);
  if (Value.Empty() || Place >= Places) return {};
  ChooseInOrder(AsNumbers(Value.Span()).first(Places), Place, NewValue, Kind.Placeholder);
  return Value;
}

EFI_STATUS SaveAttributes(const OPTION_KIND& Kind, const BOOT_OPTION_ENTRY& Option) {
  const OptionVariableName Name{Kind.Prefix, Option.OptionNumber};
  ByteBuffer Value;
  const EFI_STATUS Status = GetVariableRealloc(Name, EFI_GLOBAL_VARIABLE, Value);
  if (EFI_ERROR(Status)) return Status == EFI_NOT_FOUND ? EFI_SUCCESS : Status;
  CopyBytes(Value.Span(), BytesOf(Option.Attributes));
  return WriteGlobal(Name, Value.Span());
}

// The disabled options take the placeholders, then the hidden ones that an edit pushed out of the order.
void ReplacePlaceholders(const OPTION_KIND& Kind, Vector<UINT16>& Order) {
  for (const bool Hidden : {false, true}) {
    for (const BOOT_OPTION_ENTRY& Option : Kind.Options) {
      if (Option.IsHidden() != Hidden || Order.Contains(Option.OptionNumber)) continue;
      if (const auto Place = std::ranges::find(Order, Kind.Placeholder); Place != Order.end())
        *Place = Option.OptionNumber;
    }
  }
}

bool IsOrderEdited(const OPTION_KIND& Kind) {
  ByteBuffer Stored = ReadNvramVariable(Kind.OrderName, EFI_GLOBAL_VARIABLE);
  MaskDisabledOptions(Kind.OrderIndex, Stored.Span());
  return !Kind.Deleted.Empty() || !SameBytes(Stored.Span(), CachedBytes(gVariableCache, Kind.OrderIndex));
}

EFI_STATUS SaveOrder(const OPTION_KIND& Kind) {
  // An order that was never loaded must not pass for one in which everything is disabled.
  if (CachedOrder(Kind).empty() && Kind.Deleted.Empty()) return EFI_SUCCESS;
  // An order made from some of the options would lose the others.
  if (gOptionsIncomplete) return IsOrderEdited(Kind) ? EFI_OUT_OF_RESOURCES : EFI_SUCCESS;
  Vector<UINT16> Order;
  if (!Order.Assign(CachedOrder(Kind))) return EFI_OUT_OF_RESOURCES;

  FirstFailure Result;
  for (BOOT_OPTION_ENTRY& Option : Kind.Options) {
    if (!Option.IsHidden()) {
      Option.Attributes &= ~LOAD_OPTION_ACTIVE;
      if (Order.Contains(Option.OptionNumber)) Option.Attributes |= LOAD_OPTION_ACTIVE;
    }
    Result.Note(SaveAttributes(Kind, Option));
  }
  Kind.Deleted.RemoveIf([&](const BOOT_OPTION_ENTRY& Option) {
    return !EFI_ERROR(Result.Note(WriteGlobal(OptionVariableName{Kind.Prefix, Option.OptionNumber}, {})));
  });

  ReplacePlaceholders(Kind, Order);
  const ByteView Value = AsBytes(Order.Span());
  if (&Kind == &BOOT_OPTION_KIND && !SameBytes(ReadNvramVariable(Kind.OrderName, EFI_GLOBAL_VARIABLE).Span(), Value))
    SignalProtocolEvent(BOOT_ORDER_CHANGED_SIGNAL);
  Result.Note(WriteGlobal(Kind.OrderName, Value));
  return Result.Status();
}

// What the edits in the cache expect to find there, also when the order has just been read again.
void ReloadCachedOrder(UINT32 VariableIndex) {
  RefreshCachedVariable(VariableIndex);
  MaskDisabledOptions(VariableIndex, CachedBytes(gVariableCache, VariableIndex));
}

}  // namespace

void PublishBootEntryCount() {
  WriteNvramValue(u"BootNowCount", BOOT_NOW_COUNT_GUID, VARIABLE_BS, GetBootEntryCount());
}

void RebuildBootOrder() {
  RewriteOrder(BOOT_OPTION_KIND);
  RebuildLegacyDevOrder();
  ReloadCachedOrder(VARIABLE_INDEX_BOOT_ORDER);
  ReloadCachedOrder(VARIABLE_INDEX_LEGACY_DEV_ORDER);
  PublishBootCounts();
}

void RebuildDriverOrder() {
  RewriteOrder(DRIVER_OPTION_KIND);
  PublishDriverCount();
  ReloadCachedOrder(VARIABLE_INDEX_DRIVER_ORDER);
}

void MaskDisabledOptions(UINT32 VariableIndex, ByteSpan Value) {
  if (VariableIndex == VARIABLE_INDEX_LEGACY_DEV_ORDER) return MaskDisabledLegacyDevices(Value);
  const OPTION_KIND* Kind = KindOfOrder(VariableIndex);
  if (!Kind) return;
  for (UINT16& Number : AsNumbers(Value)) {
    const BOOT_OPTION_ENTRY* Option = Kind->Find(Number);
    if (Option && IsShownDisabled(*Option)) Number = Kind->Placeholder;
  }
}

ByteBuffer ApplyBootOrderChange(UINT16 NewValue, UINTN Offset) {
  return ApplyOrderChange(BOOT_OPTION_KIND, NewValue, Offset);
}

ByteBuffer ApplyDriverOrderChange(UINT16 NewValue, UINTN Offset) {
  return ApplyOrderChange(DRIVER_OPTION_KIND, NewValue, Offset);
}

void ApplyDefaultOrder(UINT32 VariableIndex, ByteSpan Default) {
  const OPTION_KIND* Kind = KindOfOrder(VariableIndex);
  if (!Kind) return ApplyDefaultLegacyDevOrder(Default);

  OrderBuilder Order{*Kind};
  Order.AddListed(AsNumbers(Default), IsAny);
  Order.AddOthers([](const BOOT_OPTION_ENTRY& Option) { return !IsShownDisabled(Option); });
  Order.FillWithPlaceholders();
  if (!Order.Failed()) static_cast<void>(gVariableCache[VariableIndex].Assign(AsBytes(Order.Numbers())));
}

bool IsBootOrderEdited() {
  const OPTION_KIND& Kind = BOOT_OPTION_KIND;
  return (!CachedOrder(Kind).empty() || !Kind.Deleted.Empty()) && IsOrderEdited(Kind);
}

EFI_STATUS SaveBootOrder() {
  if (!BOOT_OPTION_KIND.Deleted.Empty()) PublishBootCounts();
  return SaveOrder(BOOT_OPTION_KIND);
}

EFI_STATUS SaveDriverOrder() {
  if (!DRIVER_OPTION_KIND.Deleted.Empty()) PublishDriverCount();
  return SaveOrder(DRIVER_OPTION_KIND);
}
