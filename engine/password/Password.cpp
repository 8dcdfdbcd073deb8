#include "engine/password/Password.h"

#include <algorithm>
#include <array>

#include "BuildSettings.h"
#include "engine/hooks/Hooks.h"
#include "engine/variables/Variables.h"
#include "forms/tables/Control.h"
#include "platform/base/Nvram.h"

namespace {

using PASSWORD_TEXT = std::array<CHAR16, SETUP_PASSWORD_LENGTH>;

// Returns the stored size, which need not be the record's.
UINTN ReadStoredRecord(SETUP_PASSWORD_RECORD& Record) {
  ByteBuffer Stored = GetVariableByIndex(VARIABLE_INDEX_SETUP_PASSWORD);
  CopyBytes(WritableBytesOf(Record), Stored.Span());
  WipeBytes(Stored.Data(), Stored.Size());
  return Stored.Size();
}

bool IsSet(ByteView Password) {
  return std::any_of(Password.begin(), Password.end(), [](UINT8 Byte) { return Byte != 0; });
}

// A password that some tool stored without encoding it is accepted too.
bool Matches(TextView Typed, ByteView Stored) {
  Secret<PASSWORD_TEXT> Plain, Encoded;
  Typed.copy(Plain.Value.data(), SETUP_PASSWORD_LENGTH);
  Encoded.Value = Plain.Value;
  UppercaseChars(Plain.Value);
  InvokeHooks(ORV_HOOK_ENCODE_PASSWORD, Encoded.Value.data(), sizeof Encoded.Value);
  return IsSet(Stored) && (SameBytes(BytesOf(Encoded.Value), Stored) || SameBytes(BytesOf(Plain.Value), Stored));
}

ByteView UserPasswordOf(const SETUP_PASSWORD_RECORD& Record) { return BytesAt(&Record, sizeof Record.UserPassword); }
ByteView AdminPasswordOf(const SETUP_PASSWORD_RECORD& Record) {
  return BytesOf(Record).subspan(offsetof(SETUP_PASSWORD_RECORD, AdminPassword), sizeof Record.AdminPassword);
}

}  // namespace

EFI_STATUS SetLoginLevel(LOGIN_LEVEL Level) {
  gLoginLevel = Level;
  if (Level == LOGIN_NONE) return EFI_SUCCESS;
  return WriteNvramValue(SYSTEM_ACCESS::Name, SYSTEM_ACCESS::Guid, EFI_VARIABLE_BOOTSERVICE_ACCESS,
                         SYSTEM_ACCESS{.UserOnly = Level == LOGIN_USER});
}

bool ReadPasswordRecord(SETUP_PASSWORD_RECORD& Record) {
  const ByteView Cached = CachedBytes(gVariableCache, VARIABLE_INDEX_SETUP_PASSWORD);
  const UINTN Size =
      Cached.size() == sizeof Record ? CopyBytes(WritableBytesOf(Record), Cached) : ReadStoredRecord(Record);
  if (Size != sizeof Record) Record = {};
  return Size == sizeof Record;
}

bool HasPasswordRecord() {
  Secret<SETUP_PASSWORD_RECORD> Record;
  return ReadStoredRecord(Record.Value) >= sizeof Record.Value;
}

QUIET_BOOT_MODE GetQuietBootMode() {
  Secret<SETUP_PASSWORD_RECORD> Record;
  ReadStoredRecord(Record.Value);
  return Record.Value.QuietBoot;
}

INSTALLED_PASSWORDS GetInstalledPasswords() {
  Secret<SETUP_PASSWORD_RECORD> Record;
  ReadPasswordRecord(Record.Value);
  return {.User = IsSet(UserPasswordOf(Record.Value)), .Admin = IsSet(AdminPasswordOf(Record.Value))};
}

LOGIN_LEVEL MatchPassword(TextView Typed) {
  Secret<SETUP_PASSWORD_RECORD> Record;
  ReadPasswordRecord(Record.Value);
  if (Matches(Typed, AdminPasswordOf(Record.Value))) return LOGIN_ADMIN;
  if (!Matches(Typed, UserPasswordOf(Record.Value))) return LOGIN_NONE;
  return IsSet(AdminPasswordOf(Record.Value)) ? LOGIN_USER : LOGIN_ADMIN;
}

void UppercaseChars(std::span<CHAR16> Characters) {
  for (CHAR16& Character : Characters) Character = ToUpperAscii(Character);
}

void EncodePassword(CHAR16* Field, UINTN Size) {
  const std::span Characters{Field, Size / sizeof(CHAR16)};
  UppercaseChars(Characters);
  UINT16 Mask = 0;
  for (CHAR16& Character : Characters) Character ^= Mask += TOVU_PASSWORD_CONSTANT;
}

SecretText DuplicateEncodedPassword(TextView Password, UINTN Size) {
  const UINTN Length = Size / sizeof(CHAR16);
  SecretText Field{Length};
  if (!Field || Password.empty()) return Field;
  Password.copy(Field.Get(), Length);
  InvokeHooks(ORV_HOOK_ENCODE_PASSWORD, Field.Get(), Size);
  return Field;
}

bool IsPasswordEncoded(const CONTROL_DESCRIPTOR& Control) {
  return Control.VariableIndex == VARIABLE_INDEX_SETUP_PASSWORD || Control.VariableIndex == VARIABLE_INDEX_HDD_SECURITY;
}
