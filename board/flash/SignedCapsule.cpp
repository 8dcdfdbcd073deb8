/*
 * Accepts a capsule when its last 64 bytes verify as a signature of everything before them and its
 * model matches the running firmware. The header is parsed after the signature check, so its
 * offsets come from signed content. The resulting Firmware is a view into the caller's bytes,
 * which must outlive it.
 */
#include "board/flash/SignedCapsule.h"

#include <bearssl/bearssl.h>

#include <algorithm>
#include <string_view>

#include "board/security/Sha256.h"
#include "embedded/CapsuleKey.h"
#include "platform/base/ByteReader.h"
#include "platform/base/LibraryGuard.h"

namespace Board {
namespace {

constexpr UINTN SIGNATURE_SIZE = 64;

bool IsSigned(ByteView Content, ByteView Signature) {
  const Digest Hash = Sha256(Content);
  const br_ec_public_key Key{BR_EC_secp256r1, const_cast<UINT8*>(CapsuleKey().data()), CapsuleKey().size()};
  LibraryGuard Guard;
  return br_ecdsa_i31_vrfy_raw(&br_ec_p256_m31, Hash.data(), Hash.size(), &Key, Signature.data(), Signature.size()) ==
         1;
}

}  // namespace

std::optional<VerifiedCapsule> VerifyCapsule(ByteView Capsule) {
  // With the 88-byte header this demands 152 bytes, which keeps the splits below within the
  // capsule.
  if (Capsule.size() < sizeof(SIGNED_CAPSULE_HEADER) + SIGNATURE_SIZE) return std::nullopt;
  const ByteView Content = Capsule.first(Capsule.size() - SIGNATURE_SIZE);
  if (!IsSigned(Content, Capsule.last(SIGNATURE_SIZE))) return std::nullopt;

  ByteReader Reader{Content};
  const auto Header = Reader.Read<SIGNED_CAPSULE_HEADER>();
  Reader.Seek(Header.FirmwareOffset);
  const VerifiedCapsule Verified{Header.Identity, Reader.Take(Header.FirmwareSize)};
  // One test after both reads covers a firmware range that leaves the signed content.
  if (Reader.Failed() || std::string_view{Verified.Identity.Model} != RunningFirmware().Model) return std::nullopt;
  return Verified;
}

}  // namespace Board
