// Device Path To Text. Nodes that the tests have no use for get the generic form.
#include <cstdarg>
#include <cstdio>

#include "platform/base/ByteReader.h"
#include "tests/host/Paths.h"
#include "tests/host/services/Services.h"

namespace Host {
namespace {

using Path = EFI_DEVICE_PATH_PROTOCOL;

[[gnu::format(printf, 1, 2)]] std::u16string Format(const char* Pattern, ...) {
  char Text[80];
  va_list Arguments;
  va_start(Arguments, Pattern);
  vsnprintf(Text, sizeof Text, Pattern, Arguments);
  va_end(Arguments);
  return {Text, Text + strlen(Text)};
}

std::u16string Hex(ByteView Data) {
  std::u16string Text;
  for (const UINT8 Byte : Data) Text += Format("%02X", Byte);
  return Text;
}

std::u16string LastArgument(ByteView Data) { return Data.empty() ? u")" : u"," + Hex(Data) + u")"; }

std::u16string GuidNode(const char* Name, ByteReader Data) {
  const auto Guid = Data.Read<EFI_GUID>();
  const ByteView Tail = Guid.Data4;
  return Format("%s(%08X-%04X-%04X-", Name, Guid.Data1, Guid.Data2, Guid.Data3) + Hex(Tail.first(2)) + u"-" +
         Hex(Tail.subspan(2)) + LastArgument(Data.Rest());
}

std::u16string NodeText(const Path* Node) {
  const ByteView Whole = BytesAt(Node, Node->Length);
  ByteReader Data{Whole.subspan(sizeof *Node)};
  if (const auto Acpi = ByteReader{Whole}.Read<ACPI_HID_DEVICE_PATH>(); Acpi.Header.Is(ACPI_DEVICE_PATH, ACPI_DP))
    return Acpi.HID == PCI_ROOT_HID ? Format("PciRoot(0x%X)", Acpi.UID)
                                    : Format("Acpi(0x%08X,0x%X)", Acpi.HID, Acpi.UID);
  if (const auto Pci = ByteReader{Whole}.Read<PCI_DEVICE_PATH>(); Pci.Header.Is(HARDWARE_DEVICE_PATH, HW_PCI_DP))
    return Format("Pci(0x%X,0x%X)", Pci.Device, Pci.Function);
  if (const auto Sata = ByteReader{Whole}.Read<SATA_DEVICE_PATH>(); Sata.Header.Is(MESSAGING_DEVICE_PATH, MSG_SATA_DP))
    return Format("Sata(0x%X,0x%X,0x%X)", Sata.HBAPortNumber, Sata.PortMultiplierPortNumber, Sata.Lun);
  if (Node->Is(MESSAGING_DEVICE_PATH, MSG_USB_DP)) {
    const UINT8 Port = Data.U8();
    return Format("USB(0x%X,0x%X)", Port, Data.U8());
  }
  if (Node->Is(HARDWARE_DEVICE_PATH, HW_VENDOR_DP)) return GuidNode("VenHw", Data);
  if (Node->Is(MEDIA_DEVICE_PATH, MEDIA_PIWG_FW_VOL_DP)) return GuidNode("Fv", Data);
  if (Node->Is(MEDIA_DEVICE_PATH, MEDIA_PIWG_FW_FILE_DP)) return GuidNode("FvFile", Data);
  if (Node->Is(MEDIA_DEVICE_PATH, MEDIA_FILEPATH_DP)) return ReadText<CHAR16>(Data);
  return Format("Path(%d,%d", Node->Type, Node->SubType) + LastArgument(Data.Rest());
}

CHAR16* EFIAPI ConvertNode(const Path* Node, BOOLEAN, BOOLEAN) { return Node ? CopyToPool(NodeText(Node)) : nullptr; }

CHAR16* EFIAPI ConvertPath(const Path* Whole, BOOLEAN, BOOLEAN) {
  if (!Whole) return nullptr;
  std::u16string Text;
  for (ByteView Rest = PathNodes(Whole); !Rest.empty();) {
    const auto* Node = reinterpret_cast<const Path*>(Rest.data());
    Text += (Text.empty() ? u"" : u"/") + NodeText(Node);
    Rest = Rest.subspan(Node->Length);
  }
  return CopyToPool(Text);
}

EFI_DEVICE_PATH_TO_TEXT_PROTOCOL gPathText{ConvertNode, ConvertPath};

}  // namespace

void InstallPathText() { Install(nullptr, &gPathText); }

}  // namespace Host
