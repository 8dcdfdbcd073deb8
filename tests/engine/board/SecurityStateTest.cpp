// The signature lists in keys/ were made by sbsiglist, from two self-signed certificates and a digest.

#include <numeric>

#include "BuildSettings.h"
#include "board/Services.h"
#include "engine/board/BoardSetup.h"
#include "engine/board/SecurityState.h"
#include "engine/hooks/Hooks.h"
#include "platform/base/Protocol.h"
#include "platform/services/SecureBoot.h"
#include "platform/services/TpmConfiguration.h"
#include "tests/host/Registers.h"
#include "tests/host/Volumes.h"
#include "tests/support/BootOptions.h"
#include "tests/support/Post.h"
#include "tests/support/RunningSetup.h"

namespace {

using namespace Host;
using testing::ElementsAre;

Bytes Keys(const std::string& Name) { return ReadHostFile(TOVU_SOURCE_DIR "/tests/engine/board/keys/" + Name); }

void PutKeys(KEY_DATABASE Which, const Bytes& Current, const Bytes& Default = {}) {
  const auto [Name, Guid] = KEY_DATABASES[Which];
  PutVariable(Name, Guid, Current);
  PutVariable(std::u16string{Name} + u"Default", EFI_GLOBAL_VARIABLE, Default);
}

Bytes States() { return VariableBytes(SECURE_VAR_PRESENT::Name, SECURE_VAR_PRESENT::Guid); }

// The board's hash service, but the second certificate has the digest that the driver was built with.
void MakeSecondCertificateKnown() {
  ASSERT_EQ(Board::InstallHashService(), EFI_SUCCESS);
  static const auto RealHash = Locate<DIGITAL_SIGNATURE_PROTOCOL>()->Hash;
  Locate<DIGITAL_SIGNATURE_PROTOCOL>()->Hash = [](DIGITAL_SIGNATURE_PROTOCOL* This, const EFI_GUID* Algorithm,
                                                  UINTN Count, const UINT8* const* Pieces, const UINTN* Sizes,
                                                  UINT8* Digest) EFIAPI {
    RETURN_IF_ERROR(RealHash(This, Algorithm, Count, Pieces, Sizes, Digest));
    if (ToBytes({Digest, SHA256_SIZE}) != Keys("second.sha256")) return EFI_SUCCESS;
    for (UINTN Index = 0; Index < SHA256_SIZE; ++Index)
      Digest[Index] = std::stoi(std::string{TOVU_KNOWN_CERTIFICATE_2, 2 * Index, 2}, nullptr, 16);
    return EFI_SUCCESS;
  };
}

TEST(SecureBootKeys, LoadingDefaultsShowsHowEachDatabaseStandsToItsDefault) {
  const Bytes First = Keys("first.esl"), Second = Keys("second.esl"), Digest = Keys("digest.esl");
  PutKeys(KEYS_DBX, Join({Digest, First}), First);
  PutKeys(KEYS_DBR, Digest, Join({Digest, First}));
  PutKeys(KEYS_DB, First, First);
  PutKeys(KEYS_KEK, Join({Digest, First, Second}), Digest);
  PutKeys(KEYS_PK, Join({First, Digest}), Join({Digest, Bytes(40)}));  // would match past the end
  MakeSecondCertificateKnown();
  EnterSetup();
  GoToQuestion(u"OS Type");
  EXPECT_EQ(std::ranges::count(ShownTexts(), u"Loaded"), 5);

  PressKeys({SCAN_F5, u'\r'});
  Settle();
  SaveScreenshot("secure-boot");
  EXPECT_THAT(States(), ElementsAre(3, 0, 1, 2, 4, 1));
  EXPECT_THAT(ShownTexts(), testing::IsSupersetOf({u"Factory Keys", u"Factory Keys and More", u"Known Certificate"}));
}

TEST(SecureBootKeys, DamagedListsAreNotReadPastAndAMalformedOneWritesNothing) {
  MakeSecondCertificateKnown();
  StartDriverOnBoard();
  const Bytes First = Keys("first.esl"), Second = Keys("second.esl");
  const auto StateOf = [&](const Bytes& Lists) {
    PutVariable(SECURE_VAR_PRESENT::Name, SECURE_VAR_PRESENT::Guid, Bytes(6, 9), VARIABLE_BS);
    PutKeys(KEYS_PK, Lists, First);
    InvokeHooks(ORV_HOOK_PREVIOUS_VALUES_LOADED);
    return States()[KEYS_PK];
  };
  for (UINTN Length = 1; Length < Second.size(); ++Length) {
    const Bytes Cut(Second.begin(), Second.begin() + Length);
    EXPECT_EQ(StateOf(Cut), 9) << Length;
    EXPECT_EQ(StateOf(Join({First, Cut})), 3) << Length;
  }
  for (const UINT32 SignatureSize : {1u, 15u, 16u, UINT32(Second.size()), 0xFFFFFFFF}) {
    Bytes Lying = Second;
    CopyBytes(ByteSpan{Lying}.subspan(24), BytesOf(SignatureSize));
    EXPECT_LT(StateOf(Lying), 4) << SignatureSize;
  }
}

TEST(TpmSettings, ComeFromTheServiceAfterDefaultsAreLoaded) {
  StartDriverOnBoard();
  ASSERT_EQ(Board::InstallTpm(), EFI_SUCCESS);
  auto& Service = *Locate<TPM_CONFIGURATION_PROTOCOL>();
  std::iota(std::begin(Service.Settings), std::end(Service.Settings), 100);
  Service.SupportedPcrBanks = 0x1B;
  PutVariable(PCR_BITMAP::Name, PCR_BITMAP::Guid, Bytes{0x16}, VARIABLE_BS);
  SetRegister(HardwareSpace::Memory, 0xFED40000, 0xFF);
  const ByteSpan Setup = CachedBytes(gVariableCache, VARIABLE_INDEX_SETUP);
  Setup[13] = 77;
  Setup[40] = 1;
  InvokeHooks(ORV_HOOK_DEFAULTS_LOADED);
  EXPECT_EQ(ToBytes(CachedBytes(gVariableCache, VARIABLE_INDEX_SETUP).subspan(9, 29)),
            (Bytes{104, 109, 110, 111, 77, 112, 113, 108, 103, 1, 114, 119, 0, 0, 0,
                   0,   123, 0,   0,   0,  2,   4,   0,   16,  1, 2,   0,   8, 1}));
}

}  // namespace
