#include "tests/support/Tablet.h"

#include "platform/base/Protocol.h"
#include "platform/uefi/GraphicsOutput.h"
#include "platform/uefi/UsbIo.h"

namespace Host {
namespace {

EFI_ASYNC_USB_TRANSFER_CALLBACK gListener;
void* gListenerContext;
Board::TABLET_REPORT gReport{0, Board::TABLET_RANGE / 2, Board::TABLET_RANGE / 2, 0};

EFI_STATUS EFIAPI StartTransfer(EFI_USB_IO_PROTOCOL*, UINT8, BOOLEAN, UINTN, UINTN,
                                EFI_ASYNC_USB_TRANSFER_CALLBACK Callback, void* Context) {
  gListener = Callback;
  gListenerContext = Context;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI DescribeDevice(EFI_USB_IO_PROTOCOL*, EFI_USB_DEVICE_DESCRIPTOR* Device) {
  *Device = {.IdVendor = Board::TABLET_VENDOR};
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI DescribeInterface(EFI_USB_IO_PROTOCOL*, EFI_USB_INTERFACE_DESCRIPTOR* Interface) {
  *Interface = {.NumEndpoints = 1, .InterfaceClass = USB_CLASS_HID};
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI DescribeEndpoint(EFI_USB_IO_PROTOCOL*, UINT8, EFI_USB_ENDPOINT_DESCRIPTOR* Endpoint) {
  *Endpoint = {.MaxPacketSize = sizeof(gReport)};
  return EFI_SUCCESS;
}

EFI_USB_IO_PROTOCOL gTablet{.UsbAsyncInterruptTransfer = StartTransfer,
                            .UsbGetDeviceDescriptor = DescribeDevice,
                            .UsbGetInterfaceDescriptor = DescribeInterface,
                            .UsbGetEndpointDescriptor = DescribeEndpoint};

void SendReport() {
  if (gListener) gListener(&gReport, sizeof(gReport), gListenerContext, EFI_USB_NOERROR);
  gReport.Wheel = 0;
}

UINT16 MiddleOfPixel(UINT32 Pixel, UINT32 Extent) { return (2 * Pixel + 1) * Board::TABLET_RANGE / (2 * Extent); }

}  // namespace

void PlugTablet() { PublishProtocol(&gTablet); }

void MoveTablet(UINT32 X, UINT32 Y) {
  const auto* Mode = Locate<EFI_GRAPHICS_OUTPUT_PROTOCOL>()->Mode->Info;
  gReport.X = MiddleOfPixel(X, Mode->HorizontalResolution);
  gReport.Y = MiddleOfPixel(Y, Mode->VerticalResolution);
  SendReport();
}

void SetTabletButtons(UINT8 Buttons) {
  gReport.Buttons = Buttons;
  SendReport();
}

void TurnTabletWheel(INT8 StepsUp) {
  gReport.Wheel = StepsUp;
  SendReport();
}

}  // namespace Host
