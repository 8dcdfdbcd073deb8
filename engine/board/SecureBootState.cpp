// Tells how each secure-boot key database stands to its default.

#include <algorithm>
#include <array>

#include "BuildSettings.h"
#include "engine/board/SecurityState.h"
#include "engine/board/SignatureLists.h"
#include "engine/lib/ConfigHex.h"
#include "forms/browser/DriverCall.h"
#include "platform/base/ByteReader.h"
#include "platform/base/Nvram.h"
#include "platform/base/Protocol.h"
#include "platform/base/Scope.h"
#include "platform/base/Text.h"
#include "platform/services/SecureBoot.h"

namespace {

using DIGEST = std::array<UINT8, SHA256_SIZE>;

// A setting that is not 64 hexadecimal digits does not compile.
consteval DIGEST ParseDigest(const char (&Digits)[2 * SHA256_SIZE + 1]) {
  DIGEST Digest{};
  for (UINTN Index = 0; Index < 2 * SHA256_SIZE; ++Index) {
    const UINTN Value = TextView{u"0123456789ABCDEF"}.find(ToUpperAscii(Digits[Index]));
    if (Value == TextView::npos) __builtin_trap();
    Digest[Index / 2] = Digest[Index / 2] << 4 | Value;
  }
  return Digest;
}

constexpr DIGEST KNOWN_CERTIFICATES[] = {ParseDigest(TOVU_KNOWN_CERTIFICATE_1), ParseDigest(TOVU_KNOWN_CERTIFICATE_2)};
constexpr UINTN CERTIFICATE_LIST_MIN_SIZE = sizeof(EFI_SIGNATURE_LIST) + sizeof(EFI_GUID) + SHA256_SIZE;

// Whether Test holds for the bytes from the start of some list to the end of Lists.
template <class Predicate>
bool HoldsAtSomeList(ByteView Lists, UINTN MinimumListSize, Predicate Test) {
  while (true) {
    const UINTN Size = ByteReader{Lists}.Read<EFI_SIGNATURE_LIST>().SignatureListSize;
    if (Size < MinimumListSize || Size > Lists.size()) return false;
    if (Test(Lists)) return true;
    Lists = Lists.subspan(Size);
  }
}

bool StartsWithKnownCertificate(ByteView Lists) {
  ByteReader Reader{Lists};
  const auto Header = Reader.Read<EFI_SIGNATURE_LIST>();
  const EFI_GUID Type = Header.SignatureType;
  if (Type != EFI_CERT_X509_GUID && Type != EFI_CERT_RSA2048_GUID) return false;
  ByteReader List = Reader.Sub(Header.SignatureListSize - sizeof Header);
  List.Skip(Header.SignatureHeaderSize);
  ByteReader Signature = List.Sub(Header.SignatureSize);
  Signature.Skip(sizeof(EFI_GUID));  // its owner

  auto* Service = Locate<DIGITAL_SIGNATURE_PROTOCOL>();
  if (Signature.Failed() || !Service) return false;
  const UINT8* Data = Signature.Rest().data();
  const UINTN Size = Signature.Remaining();
  DIGEST Digest;
  return !EFI_ERROR(Service->Hash(Service, &EFI_HASH_ALGORITHM_SHA256_GUID, 1, &Data, &Size, Digest.data())) &&
         std::ranges::count(KNOWN_CERTIFICATES, Digest) > 0;
}

// Nothing when the database is malformed or cannot be read.
std::optional<KEY_DATABASE_STATE> ExamineDatabase(const VARIABLE_ID& Database) {
  using enum KEY_DATABASE_STATE;
  ByteBuffer Keys;
  if (GetVariableRealloc(Database.Name, Database.Guid, Keys) == EFI_NOT_FOUND) return Absent;
  if (!CountSignatureListEntries(Keys.Span())) return std::nullopt;
  if (HoldsAtSomeList(Keys.Span(), CERTIFICATE_LIST_MIN_SIZE, StartsWithKnownCertificate)) return KnownCertificate;

  const PoolString DefaultName = JoinText({Database.Name, u"Default"});
  if (!DefaultName) return std::nullopt;
  const ByteBuffer Factory = ReadNvramVariable(DefaultName.Get(), EFI_GLOBAL_VARIABLE);
  const auto StartsWithFactoryKeys = [&](ByteView Lists) {
    return Lists.size() >= Factory.Size() && SameBytes(Lists.first(Factory.Size()), Factory.Span());
  };
  if (Factory.Empty() || !HoldsAtSomeList(Keys.Span(), SIGNATURE_LIST_MIN_SIZE, StartsWithFactoryKeys)) return Present;
  return Keys.Size() > Factory.Size() ? DefaultAndMore : Default;
}

void MirrorSecureBootVariables(const SECURE_VAR_PRESENT& Present) {
  const ScopedValue MayUseBrowserCallback{gInControlCallback, true};
  SetBrowserData(BytesOf(Present), Present.Guid, Present.Name);
  for (const CHAR16* Name : {u"SetupMode", u"SecureBoot", u"VendorKeys", u"AuditMode", u"DeployedMode"}) {
    if (const auto Mode = ReadNvramValue<UINT8>(Name, EFI_GLOBAL_VARIABLE))
      SetBrowserData(BytesOf(*Mode), EFI_GLOBAL_VARIABLE, Name);
  }
}

}  // namespace

void CheckSecureBootKeyDefaults() {
  SECURE_VAR_PRESENT Present;
  for (UINTN Index = 0; Index < KEY_DATABASE_COUNT; ++Index) {
    const auto State = ExamineDatabase(KEY_DATABASES[Index]);
    if (!State) return;
    Present.States[Index] = *State;
  }
  WriteNvramValue(Present.Name, Present.Guid, VARIABLE_BS, Present);
  MirrorSecureBootVariables(Present);
}
