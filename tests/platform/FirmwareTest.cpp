/*
 * Covers two lookups: the walk through a HOB list for capsules, and the search for the name of a
 * controller or its child. The second runs against the host's protocol database, where the test
 * opens protocols step by step and watches when a name appears.
 */
#include <gtest/gtest.h>

#include "platform/base/Firmware.h"
#include "platform/base/Protocol.h"
#include "platform/base/Text.h"
#include "platform/uefi/BlockIo.h"
#include "platform/uefi/ComponentName.h"
#include "platform/uefi/Hob.h"
#include "tests/host/Paths.h"

namespace {

TEST(Firmware, CapsuleHobsAreFoundOneAfterAnother) {
  // A header takes eight bytes, so the handoff block of 16 covers two entries. A walk that went by
  // entries instead of lengths would take the second for a capsule.
  EFI_HOB_GENERIC_HEADER List[] = {{EFI_HOB_TYPE_HANDOFF, 16},
                                   {EFI_HOB_TYPE_UEFI_CAPSULE},  // only its data
                                   {EFI_HOB_TYPE_UEFI_CAPSULE, 8},
                                   {EFI_HOB_TYPE_UEFI_CAPSULE, 8},
                                   {EFI_HOB_TYPE_END_OF_HOB_LIST, 8}};
  void* Hob = List;
  // Hob is moved to the capsule found, and the next call goes on behind it.
  for (const void* Expected : {&List[2], &List[3]}) {
    EXPECT_EQ(GetNextCapsuleHob(&Hob), EFI_SUCCESS);
    EXPECT_EQ(Hob, Expected);
  }
  EXPECT_EQ(GetNextCapsuleHob(&Hob), EFI_NOT_FOUND);
}

EFI_STATUS EFIAPI NameInShortEnglish(EFI_COMPONENT_NAME2_PROTOCOL*, EFI_HANDLE, EFI_HANDLE Child, const CHAR8* Language,
                                     const CHAR16** Name) {
  // Only the short code is known here, so a lookup that asked with another form of the language
  // would get no name.
  if (std::string_view{Language} != "en") return EFI_UNSUPPORTED;
  *Name = Child ? u"Disk" : u"Controller";
  return EFI_SUCCESS;
}

TEST(Firmware, AControllerIsNamedByTheDriverThatManagesIt) {
  EFI_COMPONENT_NAME2_PROTOCOL Names{.GetControllerName = NameInShortEnglish};
  EFI_HANDLE Driver = nullptr;
  InstallProtocol(Driver, &Names);
  EFI_HANDLE Controller = Host::AddDevice(Host::MakePath({Host::PciRootNode()}));
  const EFI_HANDLE Child = Host::AddDevice(Host::MakePath({Host::PciNode(1, 0)}));
  EFI_DISK_IO_PROTOCOL DiskIo{};
  InstallProtocol(Controller, &DiskIo);
  const auto Open = [&](const EFI_GUID& Protocol, EFI_HANDLE For, UINT32 How) {
    void* Interface;
    ASSERT_EQ(gBS->OpenProtocol(Controller, &Protocol, &Interface, Driver, For, How), EFI_SUCCESS);
  };

  // Managing some protocol of the controller is not enough: the name appears once the driver has
  // opened its device path.
  Open(EFI_DISK_IO_PROTOCOL::Guid, Controller, EFI_OPEN_PROTOCOL_BY_DRIVER);
  EXPECT_EQ(GetControllerName(Controller), nullptr);
  Open(EFI_DEVICE_PATH_PROTOCOL::Guid, Controller, EFI_OPEN_PROTOCOL_BY_DRIVER);
  EXPECT_EQ(ViewOf(GetControllerName(Controller)), u"Controller");
  // The child has no name until the driver has opened the controller on its behalf.
  EXPECT_EQ(GetControllerName(Controller, Child), nullptr);
  Open(EFI_DEVICE_PATH_PROTOCOL::Guid, Child, EFI_OPEN_PROTOCOL_BY_CHILD_CONTROLLER);
  EXPECT_EQ(ViewOf(GetControllerName(Controller, Child)), u"Disk");
}

}  // namespace
