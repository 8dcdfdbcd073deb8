#include "board/graphics/UsbPointers.h"

#include <algorithm>

#include "platform/base/ByteReader.h"
#include "platform/base/Protocol.h"
#include "platform/uefi/UsbIo.h"

namespace Board {
namespace {

constexpr UINTN POLL_MILLISECONDS = 8;
constexpr UINT32 REQUEST_MILLISECONDS = 100;
constexpr UINT8 HID_SUBCLASS_BOOT = 1, HID_PROTOCOL_MOUSE = 2;
constexpr UINT8 HID_CLASS_INTERFACE_OUT = 0x21, HID_SET_PROTOCOL = 0x0B;
constexpr UINT16 HID_BOOT_PROTOCOL = 0;
constexpr UINTN MOST_POINTERS = 4;

EFI_HANDLE gAttached[MOST_POINTERS];
POINTER_LISTENERS gListeners;

enum class POINTER_KIND { None, Tablet, Mouse };

// The tablet's vendor also makes a keyboard and a mouse, which name a boot protocol.
POINTER_KIND KindOf(EFI_USB_IO_PROTOCOL* Usb, EFI_USB_INTERFACE_DESCRIPTOR& Interface) {
  EFI_USB_DEVICE_DESCRIPTOR Device;
  if (EFI_ERROR(Usb->UsbGetInterfaceDescriptor(Usb, &Interface)) || Interface.InterfaceClass != USB_CLASS_HID)
    return POINTER_KIND::None;
  if (Interface.InterfaceSubClass == HID_SUBCLASS_BOOT && Interface.InterfaceProtocol == HID_PROTOCOL_MOUSE)
    return POINTER_KIND::Mouse;
  const bool IsTablet = !EFI_ERROR(Usb->UsbGetDeviceDescriptor(Usb, &Device)) && Device.IdVendor == TABLET_VENDOR &&
                        Interface.InterfaceProtocol == 0;
  return IsTablet ? POINTER_KIND::Tablet : POINTER_KIND::None;
}

ByteReader ReportOf(void* Data, UINTN Length, UINT32 Result) {
  return ByteReader{Data, Result == EFI_USB_NOERROR && Data ? Length : 0};
}

EFI_STATUS EFIAPI OnTabletTransfer(void* Data, UINTN Length, void*, UINT32 Result) {
  ByteReader Reader = ReportOf(Data, Length, Result);
  const auto Report = Reader.Read<TABLET_REPORT>();
  if (!Reader.Failed()) gListeners.Tablet(Report);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI OnMouseTransfer(void* Data, UINTN Length, void*, UINT32 Result) {
  ByteReader Reader = ReportOf(Data, Length, Result);
  MOUSE_REPORT Report{Reader.U8(), static_cast<INT8>(Reader.U8()), static_cast<INT8>(Reader.U8()), 0};
  if (Reader.Failed()) return EFI_SUCCESS;
  if (!Reader.Empty()) Report.Wheel = static_cast<INT8>(Reader.U8());
  gListeners.Mouse(Report);
  return EFI_SUCCESS;
}

// A mouse starts in its report protocol, whose reports its descriptor would have to explain.
EFI_STATUS ChooseBootProtocol(EFI_USB_IO_PROTOCOL* Usb, const EFI_USB_INTERFACE_DESCRIPTOR& Interface) {
  EFI_USB_DEVICE_REQUEST Request{.RequestType = HID_CLASS_INTERFACE_OUT,
                                 .Request = HID_SET_PROTOCOL,
                                 .Value = HID_BOOT_PROTOCOL,
                                 .Index = Interface.InterfaceNumber};
  UINT32 Result;
  return Usb->UsbControlTransfer(Usb, &Request, EfiUsbNoData, REQUEST_MILLISECONDS, nullptr, 0, &Result);
}

EFI_STATUS StartTransfers(EFI_USB_IO_PROTOCOL* Usb, EFI_ASYNC_USB_TRANSFER_CALLBACK OnTransfer) {
  EFI_USB_ENDPOINT_DESCRIPTOR Endpoint;
  RETURN_IF_ERROR(Usb->UsbGetEndpointDescriptor(Usb, 0, &Endpoint));
  return Usb->UsbAsyncInterruptTransfer(Usb, Endpoint.EndpointAddress, true, POLL_MILLISECONDS, Endpoint.MaxPacketSize,
                                        OnTransfer, nullptr);
}

EFI_STATUS Attach(EFI_USB_IO_PROTOCOL* Usb) {
  EFI_USB_INTERFACE_DESCRIPTOR Interface;
  switch (KindOf(Usb, Interface)) {
    case POINTER_KIND::Tablet: return StartTransfers(Usb, OnTabletTransfer);
    case POINTER_KIND::Mouse:
      RETURN_IF_ERROR(ChooseBootProtocol(Usb, Interface));
      return StartTransfers(Usb, OnMouseTransfer);
    case POINTER_KIND::None: break;
  }
  return EFI_UNSUPPORTED;
}

}  // namespace

void AttachPointers(const POINTER_LISTENERS& Listeners) {
  gListeners = Listeners;
  for (EFI_HANDLE& Device : gAttached) {
    if (Device && !ProtocolOn<EFI_USB_IO_PROTOCOL>(Device)) Device = nullptr;  // unplugged
  }
  for (EFI_HANDLE Device : HandlesWith(EFI_USB_IO_PROTOCOL::Guid)) {
    EFI_HANDLE* Free = std::ranges::find(gAttached, nullptr);
    if (Free == std::end(gAttached)) return;
    if (std::ranges::find(gAttached, Device) != std::end(gAttached)) continue;
    if (!EFI_ERROR(Attach(ProtocolOn<EFI_USB_IO_PROTOCOL>(Device)))) *Free = Device;
  }
}

}  // namespace Board
