#include <gtest/gtest.h>

#include "engine/hooks/Hooks.h"
#include "engine/lib/HiiString.h"
#include "engine/setup/SetupData.h"
#include "forms/browser/FormBrowser.h"
#include "forms/tables/Tables.h"
#include "platform/base/Protocol.h"
#include "platform/base/Text.h"
#include "platform/services/BootLogo.h"
#include "platform/services/PostManager.h"
#include "platform/uefi/LoadedImage.h"
#include "tests/host/Isolation.h"
#include "tests/host/Memory.h"
#include "tests/host/Volumes.h"
#include "tests/support/Driver.h"

namespace {

// What a failed entry must leave as it found it.
auto Footprint() {
  const auto Database = Locate<EFI_HII_DATABASE_PROTOCOL>();
  UINTN HiiHandles = 0;
  Database->ListPackageLists(Database, EFI_HII_PACKAGE_STRINGS, nullptr, &HiiHandles, nullptr);
  return std::tuple{Host::OpenEventCount(), HiiHandles, IsProtocolInstalled(POST_MANAGER_PROTOCOL::Guid),
                    IsProtocolInstalled(EFI_FORM_BROWSER2_PROTOCOL::Guid),
                    IsProtocolInstalled(BOOT_LOGO_STATE_PROTOCOL::Guid)};
}

TEST(StartUp, PublishesItsInterfacesOnOneHandleInPlaceOfAnotherBrowser) {
  EFI_FORM_BROWSER2_PROTOCOL Other{};
  PublishProtocol(&Other);
  ASSERT_EQ(Host::StartDriver(), EFI_SUCCESS);

  const auto Browsers = HandlesWith(EFI_FORM_BROWSER2_PROTOCOL::Guid);
  ASSERT_EQ(Browsers.Size(), 1u);
  EXPECT_EQ(ProtocolOn<EFI_FORM_BROWSER2_PROTOCOL>(Browsers[0]), &gFormBrowser2Protocol);
  EXPECT_TRUE(ProtocolOn<POST_MANAGER_PROTOCOL>(Browsers[0]));
  EXPECT_TRUE(ProtocolOn<BOOT_LOGO_STATE_PROTOCOL>(Browsers[0]));
  EXPECT_EQ(ViewOf(GetHiiString(gHiiHandle, 1, u"ja-JP")), u"日本語");

  // Boot flows choose this page before any form is parsed.
  ASSERT_TRUE(GetPageByIndex(1));
  EXPECT_EQ(GetPageByIndex(1)->FormId, FORM_MAIN);
  EXPECT_EQ(GetPageByIndex(1)->PageId(), (PAGE_ID_DESCRIPTOR{MAIN_FORMSET_GUID, MAIN_FORMSET_CLASS, 0}));
}

TEST(StartUp, LooksForTheSetupDataAmongTheFreeformSections) {
  const auto Section = [](const EFI_GUID& Subtype, const Host::Bytes& Data) {
    Host::Bytes Result = Host::ToBytes(BytesOf(Subtype));
    Result.insert(Result.end(), Data.begin(), Data.end());
    return Result;
  };
  const EFI_GUID File{0x1234};
  const auto Add = [&](const Host::Bytes& Data) {
    return Host::AddVolumeSection(File, Data, EFI_SECTION_FREEFORM_SUBTYPE_GUID);
  };
  VENDOR_DEVICE_PATH Path{{MEDIA_DEVICE_PATH, MEDIA_PIWG_FW_FILE_DP, sizeof Path}, File};
  EFI_LOADED_IMAGE_PROTOCOL Image{.DeviceHandle = Add({1, 2}), .FilePath = &Path.Header};
  EFI_HANDLE Handle = nullptr;
  InstallProtocol(Handle, &Image);

  Add(Section(File, {3}));
  EXPECT_EQ(LoadSetupData(Handle), EFI_NOT_FOUND);
  Add(Section(SETUP_DATA_GUID, {4}));
  EXPECT_EQ(LoadSetupData(Handle), EFI_SUCCESS);
  EXPECT_EQ(Host::ToBytes(gSetupDataBlob), Host::Bytes{4});
  EXPECT_TRUE(EFI_ERROR(ParseSetupDataHeader()));
}

TEST(StartUp, WithoutSetupDataItFailsAndLeavesNothingBehind) {
  Host::LoadDriver();
  Host::RemoveVolumeSections(Host::DRIVER_FILE, EFI_SECTION_FREEFORM_SUBTYPE_GUID);
  const auto Before = Footprint();
  EXPECT_EQ(Host::StartDriver(), EFI_NOT_FOUND);
  EXPECT_EQ(Footprint(), Before);
}

TEST(StartUp, WhicheverAllocationFailsItStartsOrLeavesNothingBehind) {
  Host::LoadDriver();
  const auto Before = Footprint();
  const auto RunsOutAfter = [&](UINTN Successes) {
    Host::FailAllocations(Successes, 1);
    const EFI_STATUS Status = Host::StartDriver();
    Host::FailAllocations(0, 0);
    if (EFI_ERROR(Status)) {
      EXPECT_EQ(Footprint(), Before) << Successes;
    } else {
      EXPECT_TRUE(IsProtocolInstalled(POST_MANAGER_PROTOCOL::Guid)) << Successes;
    }
    return Host::PoolUsage().InjectedFailures > 0;
  };
  UINTN Successes = 0;
  while (Host::InChildProcess([&] { return RunsOutAfter(Successes); })) ++Successes;
  EXPECT_GT(Successes, 0u);
}

EFI_STATUS EFIAPI RefuseNotifications(const EFI_GUID*, EFI_EVENT, void**) { return EFI_DEVICE_ERROR; }

TEST(StartUp, AFailureOfTheLastStepTakesTheInterfacesBack) {
  const auto Before = Footprint();
  gBS->RegisterProtocolNotify = RefuseNotifications;
  EXPECT_EQ(Host::StartDriver(), EFI_DEVICE_ERROR);
  EXPECT_EQ(Footprint(), Before);
}

TEST(Hooks, RunEveryMemberInOrderAndGiveTheLastResult) {
  using HOOK = ORV_HOOK<int(int&)>;
  const HOOK Hook{+[](int& Value) { return Value += 1; }, +[](int& Value) { return Value *= 10; }};
  int Value = 2;
  EXPECT_EQ(InvokeHooks(Hook, Value), 30);
  EXPECT_EQ(InvokeHooks(HOOK{}, Value), 0);
}

}  // namespace
