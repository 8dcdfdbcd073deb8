#include "board/graphics/Tablet.h"

#include "platform/base/ByteReader.h"
#include "platform/base/Protocol.h"
#include "platform/uefi/UsbIo.h"

namespace Board {
namespace {

constexpr UINTN POLL_MILLISECONDS = 8;

EFI_HANDLE gTablet;
void (*gReceive)(const TABLET_REPORT&);

// The same vendor's keyboard and mouse name a boot protocol.
bool IsTablet(EFI_USB_IO_PROTOCOL* Usb) {
  EFI_USB_DEVICE_DESCRIPTOR Device;
  EFI_USB_INTERFACE_DESCRIPTOR Interface;
  return !EFI_ERROR(Usb->UsbGetDeviceDescriptor(Usb, &Device)) && Device.IdVendor == TABLET_VENDOR &&
         !EFI_ERROR(Usb->UsbGetInterfaceDescriptor(Usb, &Interface)) && Interface.InterfaceClass == USB_CLASS_HID &&
         Interface.InterfaceProtocol == 0;
}

EFI_STATUS EFIAPI OnTransfer(void* Data, UINTN Length, void*, UINT32 Result) {
  ByteReader Reader{Data, Result == EFI_USB_NOERROR && Data ? Length : 0};
  const auto Report = Reader.Read<TABLET_REPORT>();
  if (!Reader.Failed()) gReceive(Report);
  return EFI_SUCCESS;
}

EFI_STATUS StartTransfers(EFI_USB_IO_PROTOCOL* Usb) {
  EFI_USB_ENDPOINT_DESCRIPTOR Endpoint;
  RETURN_IF_ERROR(Usb->UsbGetEndpointDescriptor(Usb, 0, &Endpoint));
  return Usb->UsbAsyncInterruptTransfer(Usb, Endpoint.EndpointAddress, true, POLL_MILLISECONDS, Endpoint.MaxPacketSize,
                                        OnTransfer, nullptr);
}

}  // namespace

void AttachTablet(void (*Receive)(const TABLET_REPORT&)) {
  if (gTablet && ProtocolOn<EFI_USB_IO_PROTOCOL>(gTablet)) return;
  gTablet = nullptr;
  gReceive = Receive;
  for (EFI_HANDLE Device : HandlesWith(EFI_USB_IO_PROTOCOL::Guid)) {
    auto* Usb = ProtocolOn<EFI_USB_IO_PROTOCOL>(Device);
    if (IsTablet(Usb) && !EFI_ERROR(StartTransfers(Usb))) {
      gTablet = Device;
      return;
    }
  }
}

}  // namespace Board
