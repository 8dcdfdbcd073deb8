#include "tests/support/Desk.h"

#include "tests/support/Flash.h"
#include "tests/support/Tablet.h"

namespace Host {
namespace {

constexpr CHAR16 LOADER_PATH[] = u"\\EFI\\BOOT\\BOOTX64.EFI";

// Returns, so that the walk goes on after a boot.
Bytes Loader() {
  return ProgramFile({"loader", [](EFI_HANDLE) { return gBS->Stall(Milliseconds(500)); }});
}

void FillStick(Drive& Stick) {
  const Bytes Junk(300, 'x');
  Stick.PutFile(u"\\Good.CAP", GoodCapsule());
  Stick.PutFile(u"\\Other.CAP", OtherBoardsCapsule());
  Stick.PutFile(u"\\Empty.CAP", {});
  Stick.PutFile(u"\\Junk.CMO", Junk);
  Stick.PutFile(u"\\Folder\\Inner\\" + std::u16string(200, u'\u65E5') + u".CAP", Junk);
  Stick.PutFolder(u"\\Nothing");
  Stick.PutFile(u"\\Shell.efi", Loader());
  Stick.PutFile(LOADER_PATH, Loader());
}

}  // namespace

Desk::Desk(UINT64 Seed) : Chance(Seed), Stick(AddDrive({.Label = u"Stick"})), Card(Seed) {
  FillStick(Stick);
  AddDrive({.IsUsb = false}).PutFile(LOADER_PATH, Loader());
  AddFlashChip();
  PlugTablet();
  Net.Offer(INDEX_PATH, IndexOf(9901, "/new.zip"));
  // Packed when it is asked for, since that takes long.
  Net.OnRequest = [this, Serve = Net.OnRequest](const std::string& Request) {
    if (Request.find("/new.zip") != std::string::npos) {
      const Bytes Capsule = GoodCapsule();
      Net.Offer("/new.zip", ZipOf("New.CAP", {Capsule.begin(), Capsule.end()}));
    }
    return Serve(Request);
  };
}

void Desk::Disturb() {
  const auto Sometimes = [&](EFI_STATUS Error) { return Chance.OneIn(8) ? Error : EFI_SUCCESS; };
  Card.Change();
  Stick.MountStatus = Sometimes(EFI_NO_MEDIA);
  Stick.ReadStatus = Sometimes(EFI_DEVICE_ERROR);
  Stick.WriteStatus = Sometimes(EFI_WRITE_PROTECTED);
  Net.Dhcp = Chance.OneIn(8) ? Network::DhcpServer::Refuses : Network::DhcpServer::Leases;
}

}  // namespace Host
