#include <gmock/gmock.h>

#include "engine/board/BoardHooks.h"
#include "engine/board/BoardSetup.h"
#include "engine/board/SignatureLists.h"
#include "engine/hooks/Hooks.h"
#include "platform/base/Protocol.h"
#include "platform/base/Text.h"
#include "platform/services/PendingReset.h"
#include "platform/services/SetupVariable.h"
#include "tests/support/BootOptions.h"
#include "tests/support/Driver.h"

namespace {

using namespace Host;

TEST(BoardHooks, APendingResetIsCarriedOutOnce) {
  static PENDING_RESET_PROTOCOL Reset{true, EfiResetWarm};
  PublishProtocol(&Reset);
  EXPECT_EQ(Host::Run(ApplyPendingReset), RunState::Reset);
  EXPECT_EQ(ResetType(), EfiResetWarm);
  EXPECT_FALSE(Reset.Pending);
}

TEST(BoardHooks, OtherDriversReachTheEditedValues) {
  InstallBoard();
  Enumerate();
  const SignalCounter Installed{BOARD_SETUP_PROTOCOL::InstalledSignal};
  InvokeHooks(ORV_HOOK_SETUP_DATA_READY);
  const auto* Setup = ProtocolOn<BOARD_SETUP_PROTOCOL>(gImageHandle);
  ASSERT_TRUE(Setup && Installed.Count == 1);

  void* Data;
  UINTN Size;
  EXPECT_EQ(Setup->FindVariableCacheEntry(u"Setup", &EFI_GLOBAL_VARIABLE, &Data, &Size), EFI_NOT_FOUND);
  ASSERT_EQ(Setup->FindVariableCacheEntry(u"Setup", &SETUP_DATA::Guid, &Data, &Size), EFI_SUCCESS);
  EXPECT_EQ(Size, sizeof(SETUP_DATA));

  ENGINE_TABLES Tables;
  ASSERT_EQ(Setup->GetEngineTables(&Tables), EFI_SUCCESS);
  EXPECT_EQ(*static_cast<void**>(Tables.VariableCache), Data);
  const auto* List = static_cast<const UINT32*>(Tables.VariableList);
  EXPECT_EQ(List[0], GetVariableCount());
  const auto* Timeout = static_cast<const UINT8*>(Tables.VariableList) + List[1 + VARIABLE_INDEX_TIMEOUT];
  EXPECT_EQ(TextView{reinterpret_cast<const CHAR16*>(Timeout + sizeof(EFI_GUID))}, u"Timeout");
}

TEST(SignatureLists, AreCountedOrRefused) {
  const auto List = [](UINT32 Size, UINT32 HeaderSize, UINT32 SignatureSize, EFI_GUID Type = EFI_CERT_X509_GUID) {
    Bytes Value = ToBytes(BytesOf(EFI_SIGNATURE_LIST{Type, Size, HeaderSize, SignatureSize}));
    Value.resize(std::clamp<UINTN>(Size, Value.size(), 124));
    return Value;
  };
  const std::pair<Bytes, std::optional<UINTN>> Cases[] = {
      {List(76, 0, 48), 1},
      {Join({List(76, 0, 48), List(124, 0, 48)}), 3},
      {Join({List(76, 0, 48), Bytes(27)}), 1},
      {Join({List(76, 0, 48), List(500, 0, 48)}), 1},
      {Join({List(76, 0, 48), List(76, 0, 48, {})}), {}},
      {List(500, 0, 48), {}},
      {List(76, 4, 48), {}},
      {List(76, 0, 0), {}},
      {List(0, 0, 48), {}},
      {{}, {}},
  };
  for (const auto& Case : Cases) EXPECT_EQ(CountSignatureListEntries(Case.first), Case.second) << &Case - Cases;
}

}  // namespace
