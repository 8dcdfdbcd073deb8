// A question's value on its way to a driver's callback and back.
#pragma once

#include "forms/tables/Control.h"
#include "platform/base/Text.h"

// Wipes its bytes, which may be a password.
class KeptValue {
 public:
  KeptValue() = default;
  // Zeroes; empty when memory runs out.
  explicit KeptValue(UINTN Size) : Storage((Size + 1) / sizeof(CHAR16)), Count(Storage ? Size : 0) {}

  explicit operator bool() const { return static_cast<bool>(Storage); }
  ByteSpan Bytes() const { return {reinterpret_cast<UINT8*>(Storage.Get()), Storage ? Count : 0}; }
  // Always terminated.
  const CHAR16* Text() const { return Storage.Get(); }

  // Pads with zeroes, and cuts what does not fit.
  void SetText(TextView NewText) {
    WipeBytes(Storage.Get(), Count);
    CopyText(Storage.Field(), NewText);
  }

 private:
  SecretText Storage;
  UINTN Count = 0;
};

class CallbackValue {
 public:
  // Undefined and zero until it is loaded.
  explicit CallbackValue(const CONTROL_DESCRIPTOR& Owner) : Control(Owner) {}
  CallbackValue(const CallbackValue&) = delete;
  // Blanks the string that carried a text.
  ~CallbackValue();

  // Takes the cached value, or the typed password when there is one.
  EFI_STATUS Load(KeptValue TypedPassword);

  // For a question without a value.
  void SetStringId(EFI_IFR_TYPE NewType, EFI_STRING_ID Id);

  // Puts the value into the cache as the driver left it.
  EFI_STATUS Store();

  EFI_IFR_TYPE Type() const { return ValueType; }
  // An ordered list may be longer than the record, and is passed whole.
  EFI_IFR_TYPE_VALUE* Record();

 private:
  EFI_STATUS StoreText();

  const CONTROL_DESCRIPTOR& Control;
  EFI_IFR_TYPE ValueType = EFI_IFR_TYPE_UNDEFINED;
  EFI_IFR_TYPE_VALUE Fixed{};
  KeptValue Value;  // in the question's stored form
  bool IsNewText = false;
  EFI_STRING_ID Carrier = 0;
};
