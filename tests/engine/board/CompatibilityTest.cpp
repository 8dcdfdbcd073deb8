#include <gmock/gmock.h>

#include <list>

#include "board/variables/Defaults.h"
#include "engine/board/BoardSetup.h"
#include "engine/hooks/Hooks.h"
#include "engine/variables/Save.h"
#include "platform/base/Protocol.h"
#include "platform/services/BootVariables.h"
#include "platform/services/LegacyRegion.h"
#include "tests/host/Isolation.h"
#include "tests/host/Registers.h"
#include "tests/support/BootOptions.h"
#include "tests/support/Post.h"

namespace {

using namespace Host;
using testing::ElementsAre;
using enum CSM_SETTING;

void PutSetup(CSM_SETTING Csm) {
  SETUP_DATA Setup = Board::DEFAULT_SETUP;
  Setup.Csm = Csm;
  memset(&Setup.LegacyPolicy, 6, sizeof Setup.LegacyPolicy);
  PutVariable(SETUP_DATA::Name, SETUP_DATA::Guid, BytesOf(Setup));
}

TEST(CsmPolicy, ASaveDerivesTheSettingFromTheChoiceAndSecureBoot) {
  const struct {
    CSM_SETTING Before, Choice;
    bool SecureBoot, Forced;
    UINT8 After;
    bool DropsDefaultOrders;
  } Cases[] = {
      {Enabled, Auto, true, false, 2, false},     {Disabled, Auto, false, false, 1, true},
      {Disabled, Auto, true, true, 1, true},      {Enabled, Enabled, true, false, 1, false},
      {Enabled, Disabled, false, true, 2, false}, {Disabled, Enabled, true, false, 1, true},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(&Case - Cases);
    InChildProcess([&] {
      PutSetup(Case.Before);
      PutVariable(u"VgaNotFoundFlag", SETUP_VARIABLE_GUID, Bytes{1});
      PutVariable(u"ForceCsmEnable", SETUP_VARIABLE_GUID, Bytes(Case.Forced));
      PutVariable(u"DefaultBootOrder", DEFAULT_BOOT_ORDER_GUID, Bytes{1, 0});
      PutVariable(u"DefaultLegacyDevOrder", DEFAULT_LEGACY_DEV_ORDER_GUID, Bytes{1, 0});
      StartDriverOnBoard();
      EXPECT_EQ(LoadSetupValues(), EFI_SUCCESS);
      InvokeHooks(ORV_HOOK_SETUP_DATA_READY);
      FindCachedVariable<SETUP_DATA>()->CsmChoice = Case.Choice;
      FindCachedVariable<SECURE_BOOT_SETUP>()->Selected = Case.SecureBoot;
      EXPECT_EQ(SaveAllVariables(), EFI_SUCCESS);

      const Bytes Setup = VariableBytes(SETUP_DATA::Name, SETUP_DATA::Guid);
      EXPECT_EQ(Setup[435], Case.After);
      EXPECT_EQ(Bytes(&Setup[440], &Setup[445]), (Case.Choice == Auto ? Bytes{0, 5, 5, 2, 5} : Bytes(5, 6)));
      EXPECT_NE(HasVariable(u"DefaultBootOrder", DEFAULT_BOOT_ORDER_GUID), Case.DropsDefaultOrders);
      EXPECT_NE(HasVariable(u"DefaultLegacyDevOrder", DEFAULT_LEGACY_DEV_ORDER_GUID), Case.DropsDefaultOrders);
      EXPECT_FALSE(HasVariable(u"VgaNotFoundFlag", SETUP_VARIABLE_GUID));
      return true;
    });
  }
}

TEST(CsmPolicy, AlsoAppliesToALaterSaveOfTheSameVisit) {
  PutSetup(Enabled);
  StartDriverOnBoard();
  ASSERT_EQ(LoadSetupValues(), EFI_SUCCESS);
  InvokeHooks(ORV_HOOK_SETUP_DATA_READY);
  for (const CSM_SETTING Choice : {Disabled, Enabled}) {
    FindCachedVariable<SETUP_DATA>()->CsmChoice = Choice;
    EXPECT_EQ(SaveAllVariables(), EFI_SUCCESS);
    EXPECT_EQ(VariableBytes(SETUP_DATA::Name, SETUP_DATA::Guid)[435], UINT8(Choice));
  }
}

std::list<Bytes> gPlaced;
LEGACY_REGION_PROTOCOL gRegion{
    .Place = [](const void* Data, UINTN Alignment, UINTN Size, LEGACY_REGION_PLACE* Where) EFIAPI {
      EXPECT_EQ(Alignment, 16);
      *Where = {gPlaced.emplace_back(ToBytes(BytesAt(Data, Size))).data(), Size};
      return EFI_SUCCESS;
    }};

void PutTable(const EFI_GUID& Guid, Bytes& Table) { gBS->InstallConfigurationTable(&Guid, Table.data()); }

TEST(LegacyRegion, GetsTheTablesBeforeAUefiBootAndLosesTheRootPointerBeforeALegacyOne) {
  static Bytes OldRoot(20, 1), NewRoot(36, 2), Smbios(31, 3);
  const Bytes Mark{'I', 'F', 'E', '$', 0};
  OldRoot[15] = 0;
  PublishProtocol(&gRegion);
  PutTable("EB9D2D30-2D88-11D3-9A16-0090273FC14D"_guid, OldRoot);
  InvokeHooks(ORV_HOOK_BEFORE_EFI_BOOT);
  EXPECT_THAT(gPlaced, ElementsAre(OldRoot, Mark));

  gPlaced.clear();
  PutTable("8868E871-E4F1-11D3-BC22-0080C73C8881"_guid, NewRoot);
  PutTable("EB9D2D31-2D88-11D3-9A16-0090273FC14D"_guid, Smbios);
  InvokeHooks(ORV_HOOK_BEFORE_EFI_BOOT);
  PutVariable(u"Exitflag", gRegion.Guid, Bytes{1});
  InvokeHooks(ORV_HOOK_BEFORE_EFI_BOOT);
  PutSetup(Disabled);
  InvokeHooks(ORV_HOOK_BEFORE_LEGACY_BOOT);
  EXPECT_THAT(gPlaced, ElementsAre(NewRoot, Mark, Smbios));

  constexpr UINT64 Control = 0xC0010010, Dram = 0x1818181818181818;
  SetRegister(HardwareSpace::Msr, Control, 0x20);
  SetRegister(HardwareSpace::Msr, 0x26C, 5);
  PutSetup(Enabled);
  RegisterWrites().clear();
  InvokeHooks(ORV_HOOK_BEFORE_LEGACY_BOOT);
  EXPECT_THAT(gPlaced, ElementsAre(Bytes(36), Mark, Smbios));
  std::vector<std::pair<UINT64, UINT64>> Writes;
  for (const RegisterWrite& Each : RegisterWrites()) Writes.emplace_back(Each.Address, Each.Value);
  const decltype(Writes) Expected{{Control, 0xC0020}, {0x26E, Dram},   {0x26F, Dram},      {0x26C, Dram},
                                  {0x26D, Dram},      {Control, 0x20}, {Control, 0xC0020}, {0x26E, 0},
                                  {0x26F, 0},         {0x26C, 5},      {0x26D, 0},         {Control, 0x20}};
  EXPECT_EQ(Writes, Expected);
}

}  // namespace
