// The rules of the host firmware's HII, drives and loader that the driver's behaviour hangs on.
#include <gtest/gtest.h>

#include "platform/base/Protocol.h"
#include "platform/base/Text.h"
#include "platform/uefi/FileSystem.h"
#include "platform/uefi/Hii.h"
#include "platform/uefi/UnicodeCollation.h"
#include "tests/host/Drives.h"
#include "tests/host/HiiDatabase.h"
#include "tests/host/Images.h"
#include "tests/host/Paths.h"
#include "tests/host/Screen.h"
#include "tests/support/Driver.h"

namespace {

constexpr EFI_GUID SomeGuid = "0B1D6F52-7C0E-4B57-9A53-2D6E0C1F8A11"_guid;

// The header takes four bytes, the length 5 in the first three and the type in the fourth. The
// mark is the whole body.
Host::Bytes FormPackage(UINT8 Mark) { return {5, 0, 0, EFI_HII_PACKAGE_FORMS, Mark}; }

// A notify function gets no context argument, so what it hears has to go into a global.
std::vector<std::pair<UINTN, int>> gHeard;

EFI_STATUS EFIAPI Hear(UINT8, const EFI_GUID*, const EFI_HII_PACKAGE_HEADER* Package, EFI_HII_HANDLE, UINTN Type) {
  // The mark lies right behind the header, so each entry pairs the kind of notification with the
  // package it was about.
  gHeard.emplace_back(Type, *reinterpret_cast<const UINT8*>(Package + 1));
  return EFI_SUCCESS;
}

TEST(HostHii, AnUpdateIsARemovalAndAnAdditionThatKeepsTheStrings) {
  const auto* Database = Locate<EFI_HII_DATABASE_PROTOCOL>();
  constexpr auto NEW = EFI_HII_DATABASE_NOTIFY_NEW_PACK, REMOVE = EFI_HII_DATABASE_NOTIFY_REMOVE_PACK,
                 ADD = EFI_HII_DATABASE_NOTIFY_ADD_PACK;
  EFI_HANDLE Registration;
  for (const UINTN Type : {NEW, REMOVE, ADD})
    Database->RegisterPackageNotify(Database, EFI_HII_PACKAGE_FORMS, nullptr, Hear, Type, &Registration);

  const EFI_HII_HANDLE Handle = Host::AddPackageList(
      Host::MakePackageList(SomeGuid, {FormPackage(1), Host::StringPackage("en-US", {{300, u"Kept"}})}));
  // The new list brings forms but no strings, so only the form package is replaced. Its successor
  // is announced as added, not as new, because the list already exists.
  Host::UpdatePackageList(Handle, Host::MakePackageList(SomeGuid, {FormPackage(2)}));
  EXPECT_EQ(gHeard, (decltype(gHeard){{NEW, 1}, {REMOVE, 1}, {ADD, 2}}));
  EXPECT_EQ(Host::HiiString(Handle, 300), u"Kept");
}

TEST(HostHii, BlocksBecomeConfigurationsMostSignificantByteFirstAndBack) {
  const auto* Routing = Locate<EFI_HII_CONFIG_ROUTING_PROTOCOL>();
  // Offset 1 and width 2 cover bytes 1 and 2, so a block of two bytes is too short and one of four
  // will do. The bytes 02 AB are the little-endian number 0xAB02, written as ab02.
  const std::u16string Request = u"GUID=00&NAME=0041&PATH=7fff0400&OFFSET=1&WIDTH=2";
  const Host::Bytes Block{1, 2, 0xAB, 4};
  PoolString Config;
  EFI_STRING Progress;
  EXPECT_EQ(Routing->BlockToConfig(Routing, Request.c_str(), Block.data(), 2, Config.Out(), &Progress),
            EFI_DEVICE_ERROR);
  ASSERT_EQ(Routing->BlockToConfig(Routing, Request.c_str(), Block.data(), 4, Config.Out(), &Progress), EFI_SUCCESS);
  EXPECT_EQ(ViewOf(Config), Request + u"&VALUE=ab02");

  Host::Bytes Copy(4);
  UINTN Size = 2;
  // The refused call raises Size to what is needed, so the same call then succeeds. Bytes 0 and 3
  // are not in the configuration and keep their zeros.
  EXPECT_EQ(Routing->ConfigToBlock(Routing, Config.Get(), Copy.data(), &Size, &Progress), EFI_BUFFER_TOO_SMALL);
  EXPECT_EQ(Routing->ConfigToBlock(Routing, Config.Get(), Copy.data(), &Size, &Progress), EFI_SUCCESS);
  EXPECT_EQ(Copy, (Host::Bytes{0, 2, 0xAB, 0}));
}

TEST(HostCollation, MatchesPatternsWhateverTheCase) {
  auto* Collation = Locate<EFI_UNICODE_COLLATION_PROTOCOL>();
  const struct {
    const CHAR16* Pattern;
    bool Matches;
  } Cases[] = {{u"*DISK*", true}, {u"?ard disk [0-9]", true}, {u"*[a-z]", false}, {u"Hard", false}, {u"*[7", false}};
  // A pattern has to cover the whole text, so Hard alone fails. The text ends in 7, which [a-z]
  // does not take, and a set without its closing bracket matches nothing.
  for (const auto& Case : Cases)
    EXPECT_EQ(Collation->MetaiMatch(Collation, u"Hard Disk 7", Case.Pattern), Case.Matches);
}

TEST(HostDrives, AFullDriveRefusesAWriteAndKeepsItsFiles) {
  Host::Drive& Stick = Host::AddDrive({.Capacity = 1024});
  Stick.PutFile(u"\\Saved\\Old.bin", Host::Bytes(1000));
  auto* FileSystem = ProtocolOn<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>(Stick.Handle);
  EFI_FILE_PROTOCOL *Root, *File;
  ASSERT_EQ(FileSystem->OpenVolume(FileSystem, &Root), EFI_SUCCESS);
  // The path enters the folder in another case and leaves it again, so the new file lands in the
  // root.
  ASSERT_EQ(Root->Open(Root, &File, u"SAVED\\..\\New.bin",
                       EFI_FILE_MODE_READ | EFI_FILE_MODE_WRITE | EFI_FILE_MODE_CREATE, 0),
            EFI_SUCCESS);
  const Host::Bytes Data(20, 7);
  // The old file leaves 24 of the 1024 bytes. The first write takes 20 of them, and the second
  // finds 4 and must leave the file as it was.
  for (const EFI_STATUS Expected : {EFI_SUCCESS, EFI_VOLUME_FULL}) {
    // Write reports the bytes written through Size, so it is set afresh each time.
    UINTN Size = Data.size();
    EXPECT_EQ(File->Write(File, &Size, Data.data()), Expected);
  }
  File->Close(File);
  Root->Close(Root);
  EXPECT_EQ(Stick.File(u"\\new.BIN"), Data);
  EXPECT_EQ(Stick.Files().size(), 2u);
}

TEST(HostImages, OnlyAProgramsFileLoadsFromADrive) {
  Host::Drive& Disk = Host::AddDrive({.IsUsb = false});
  Disk.PutFile(u"\\a.efi", Host::ProgramFile({"loader", [](EFI_HANDLE) { return EFI_ABORTED; }}));
  Disk.PutFile(u"\\a.txt", Host::Bytes(10));
  EFI_HANDLE Image;
  const auto Load = [&](const CHAR16* Name) {
    const Host::Bytes Path = Host::MakePath({Host::PathOf(Disk.Handle), Host::FileNode(Name)});
    return gBS->LoadImage(true, gImageHandle, Host::AsPath(Path), nullptr, 0, &Image);
  };
  EXPECT_EQ(Load(u"\\b.efi"), EFI_NOT_FOUND);
  EXPECT_EQ(Load(u"\\a.txt"), EFI_UNSUPPORTED);
  ASSERT_EQ(Load(u"\\a.efi"), EFI_SUCCESS);
  // StartImage hands on what the entry returned. The program is no driver, so it is unloaded on
  // return and its handle loses the Loaded Image protocol.
  EXPECT_EQ(gBS->StartImage(Image, nullptr, nullptr), EFI_ABORTED);
  EXPECT_EQ(ProtocolOn<EFI_LOADED_IMAGE_PROTOCOL>(Image), nullptr);
}

TEST(HostImages, TheBoardHasTheDriverShowItsLogoAndBootADisk) {
  // This is the default boot path for x64 on removable media, so the drive can be booted without a
  // boot entry of its own.
  Host::AddDrive().PutFile(u"\\EFI\\BOOT\\BOOTX64.EFI", Host::ProgramFile({"system"}));
  Host::StartBoard();
  // RunUntil fails the test itself when the condition does not come true in time, so its answer
  // needs no check. Stopping at the first pixels drawn lets the screenshot be taken before the
  // disk boots.
  Host::RunUntil([] { return Host::BlittedPixels() > 0; });
  Host::SaveScreenshot("PowerOn");
  Host::RunUntil([] { return Host::StartedPrograms() == std::vector<std::string>{"driver", "system"}; });
}

}  // namespace
