/*
 * Plays two USB pointer devices by publishing USB I/O instances with canned descriptors. A driver
 * that finds one registers a callback through the interrupt transfer, and from then on every move,
 * button or wheel call builds a report and hands it straight to that callback. The state of both
 * devices is kept between calls, so a button stays down during later moves until it is set again.
 */
#include "tests/support/Tablet.h"

#include "platform/base/Protocol.h"
#include "platform/uefi/GraphicsOutput.h"
#include "platform/uefi/UsbIo.h"

namespace Host {
namespace {

constexpr UINT8 HID_SET_PROTOCOL = 0x0B, MOUSE_REPORT_ID = 1;

// A USB I/O instance of one HID interface, which hands each report to whoever listens.
struct FakeDevice {
  // Must stay the first member, since DeviceOf turns a pointer to it into a pointer to the whole
  // device.
  EFI_USB_IO_PROTOCOL Usb;
  UINT16 Vendor;
  UINT8 SubClass, Protocol;
  EFI_ASYNC_USB_TRANSFER_CALLBACK Listener = nullptr;
  void* Context = nullptr;
  bool InBootProtocol = false;

  void Send(const void* Report, UINTN Size) {
    // The listener runs before Send returns. Without one the report is lost, though the tablet's
    // position and buttons are still remembered for the next.
    if (Listener) Listener(const_cast<void*>(Report), Size, Context, EFI_USB_NOERROR);
  }
};

FakeDevice& DeviceOf(EFI_USB_IO_PROTOCOL* Usb) { return *reinterpret_cast<FakeDevice*>(Usb); }

EFI_STATUS EFIAPI StartTransfer(EFI_USB_IO_PROTOCOL* Usb, UINT8, BOOLEAN, UINTN, UINTN,
                                EFI_ASYNC_USB_TRANSFER_CALLBACK Callback, void* Context) {
  // A later call replaces the listener, and one with a null callback ends the reports.
  DeviceOf(Usb).Listener = Callback;
  DeviceOf(Usb).Context = Context;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Request(EFI_USB_IO_PROTOCOL* Usb, EFI_USB_DEVICE_REQUEST* Request, EFI_USB_DATA_DIRECTION, UINT32,
                          void*, UINTN, UINT32* Status) {
  if (Request->Request != HID_SET_PROTOCOL) return EFI_UNSUPPORTED;
  // In the HID standard the value 0 selects the boot protocol and 1 the report protocol.
  DeviceOf(Usb).InBootProtocol = Request->Value == 0;
  *Status = EFI_USB_NOERROR;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI DescribeDevice(EFI_USB_IO_PROTOCOL* Usb, EFI_USB_DEVICE_DESCRIPTOR* Device) {
  *Device = {.IdVendor = DeviceOf(Usb).Vendor};
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI DescribeInterface(EFI_USB_IO_PROTOCOL* Usb, EFI_USB_INTERFACE_DESCRIPTOR* Interface) {
  *Interface = {.NumEndpoints = 1,
                .InterfaceClass = USB_CLASS_HID,
                .InterfaceSubClass = DeviceOf(Usb).SubClass,
                .InterfaceProtocol = DeviceOf(Usb).Protocol};
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI DescribeEndpoint(EFI_USB_IO_PROTOCOL*, UINT8, EFI_USB_ENDPOINT_DESCRIPTOR* Endpoint) {
  *Endpoint = {.MaxPacketSize = 8};
  return EFI_SUCCESS;
}

// Functions not named here are null, so a driver under test can call just these five.
constexpr EFI_USB_IO_PROTOCOL HidInterface{.UsbControlTransfer = Request,
                                           .UsbAsyncInterruptTransfer = StartTransfer,
                                           .UsbGetDeviceDescriptor = DescribeDevice,
                                           .UsbGetInterfaceDescriptor = DescribeInterface,
                                           .UsbGetEndpointDescriptor = DescribeEndpoint};

FakeDevice gTablet{HidInterface, Board::TABLET_VENDOR, 0, 0};
FakeDevice gMouse{HidInterface, 0x1234, 1, 2};  // another vendor's, with the boot subclass and the mouse protocol
// Starts in the middle, so a button pressed before any move acts there.
Board::TABLET_REPORT gReport{0, Board::TABLET_RANGE / 2, Board::TABLET_RANGE / 2, 0};
UINT8 gMouseButtons;

void SendReport() {
  gTablet.Send(&gReport, sizeof(gReport));
  // Position and buttons are absolute, but the wheel is a step. Left in place, it would turn again
  // with the next move.
  gReport.Wheel = 0;
}

// Outside the boot protocol the mouse numbers its reports, as its report descriptor would say.
void SendMouseReport(INT8 X, INT8 Y, INT8 Wheel) {
  const UINT8 Report[] = {MOUSE_REPORT_ID, gMouseButtons, static_cast<UINT8>(X), static_cast<UINT8>(Y),
                          static_cast<UINT8>(Wheel)};
  // The boot format has no report number, so the first of the five bytes is left out and four are
  // sent.
  const UINTN Skipped = gMouse.InBootProtocol ? 1 : 0;
  gMouse.Send(Report + Skipped, sizeof(Report) - Skipped);
}

// Aims at the centre of a pixel, so that rounding on the way back does not land on its neighbour.
// With an Extent of 4, pixel 0 lies at 1/8 of the range and pixel 3 at 7/8.
UINT16 MiddleOfPixel(UINT32 Pixel, UINT32 Extent) { return (2 * Pixel + 1) * Board::TABLET_RANGE / (2 * Extent); }

}  // namespace

void PlugTablet() { PublishProtocol(&gTablet.Usb); }

void MoveTablet(UINT32 X, UINT32 Y) {
  // Read anew on each move, so a changed display mode counts at once.
  const auto* Mode = Locate<EFI_GRAPHICS_OUTPUT_PROTOCOL>()->Mode->Info;
  gReport.X = MiddleOfPixel(X, Mode->HorizontalResolution);
  gReport.Y = MiddleOfPixel(Y, Mode->VerticalResolution);
  SendReport();
}

void SetTabletButtons(UINT8 Buttons) {
  gReport.Buttons = Buttons;
  SendReport();
}

UINT8 TabletButtons() { return gReport.Buttons; }

void TurnTabletWheel(INT8 StepsUp) {
  gReport.Wheel = StepsUp;
  SendReport();
}

void PlugMouse() {
  // The device outlives a single plugging in, so an earlier switch to the boot protocol has to be
  // undone.
  gMouse.InBootProtocol = false;
  PublishProtocol(&gMouse.Usb);
}

void MoveMouse(INT8 X, INT8 Y) { SendMouseReport(X, Y, 0); }

void SetMouseButtons(UINT8 Buttons) {
  gMouseButtons = Buttons;
  SendMouseReport(0, 0, 0);
}

void TurnMouseWheel(INT8 StepsUp) { SendMouseReport(0, 0, StepsUp); }

}  // namespace Host
