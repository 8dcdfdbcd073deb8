// The USB I/O protocol and the descriptors of the USB specification that it hands out.
#pragma once

#include "platform/uefi/Base.h"

struct [[gnu::packed]] EFI_USB_DEVICE_DESCRIPTOR {
  UINT8 Length;
  UINT8 DescriptorType;
  UINT16 BcdUSB;
  UINT8 DeviceClass;
  UINT8 DeviceSubClass;
  UINT8 DeviceProtocol;
  UINT8 MaxPacketSize0;
  UINT16 IdVendor;
  UINT16 IdProduct;
  UINT16 BcdDevice;
  UINT8 StrManufacturer;
  UINT8 StrProduct;
  UINT8 StrSerialNumber;
  UINT8 NumConfigurations;
};
static_assert(sizeof(EFI_USB_DEVICE_DESCRIPTOR) == 18);

struct EFI_USB_INTERFACE_DESCRIPTOR {
  UINT8 Length;
  UINT8 DescriptorType;
  UINT8 InterfaceNumber;
  UINT8 AlternateSetting;
  UINT8 NumEndpoints;
  UINT8 InterfaceClass;
  UINT8 InterfaceSubClass;
  UINT8 InterfaceProtocol;
  UINT8 Interface;
};

struct [[gnu::packed]] EFI_USB_ENDPOINT_DESCRIPTOR {
  UINT8 Length;
  UINT8 DescriptorType;
  UINT8 EndpointAddress;
  UINT8 Attributes;
  UINT16 MaxPacketSize;
  UINT8 Interval;
};

struct [[gnu::packed]] EFI_USB_DEVICE_REQUEST {
  UINT8 RequestType;
  UINT8 Request;
  UINT16 Value;
  UINT16 Index;
  UINT16 Length;
};
static_assert(sizeof(EFI_USB_DEVICE_REQUEST) == 8);

enum EFI_USB_DATA_DIRECTION : UINT32 { EfiUsbDataIn, EfiUsbDataOut, EfiUsbNoData };

constexpr UINT8 USB_CLASS_HID = 3;
constexpr UINT32 EFI_USB_NOERROR = 0;

using EFI_ASYNC_USB_TRANSFER_CALLBACK = EFI_STATUS(EFIAPI*)(void* Data, UINTN DataLength, void* Context, UINT32 Status);

// The members that nothing here calls are left untyped.
struct EFI_USB_IO_PROTOCOL {
  static constexpr EFI_GUID Guid = "2B2F68D6-0CD2-44CF-8E8B-BBA20B1B5B75"_guid;

  EFI_STATUS(EFIAPI* UsbControlTransfer)
  (EFI_USB_IO_PROTOCOL* This, EFI_USB_DEVICE_REQUEST* Request, EFI_USB_DATA_DIRECTION Direction, UINT32 Timeout,
   void* Data, UINTN DataLength, UINT32* Status);
  void* UsbBulkTransfer;
  EFI_STATUS(EFIAPI* UsbAsyncInterruptTransfer)
  (EFI_USB_IO_PROTOCOL* This, UINT8 Endpoint, BOOLEAN IsNewTransfer, UINTN PollingInterval, UINTN DataLength,
   EFI_ASYNC_USB_TRANSFER_CALLBACK Callback, void* Context);
  void* UsbSyncInterruptTransfer;
  void* UsbIsochronousTransfer;
  void* UsbAsyncIsochronousTransfer;
  EFI_STATUS(EFIAPI* UsbGetDeviceDescriptor)(EFI_USB_IO_PROTOCOL* This, EFI_USB_DEVICE_DESCRIPTOR* Descriptor);
  void* UsbGetConfigDescriptor;
  EFI_STATUS(EFIAPI* UsbGetInterfaceDescriptor)(EFI_USB_IO_PROTOCOL* This, EFI_USB_INTERFACE_DESCRIPTOR* Descriptor);
  EFI_STATUS(EFIAPI* UsbGetEndpointDescriptor)
  (EFI_USB_IO_PROTOCOL* This, UINT8 Index, EFI_USB_ENDPOINT_DESCRIPTOR* Descriptor);
  EFI_STATUS(EFIAPI* UsbGetStringDescriptor)(EFI_USB_IO_PROTOCOL* This, UINT16 Language, UINT8 Id, CHAR16** Text);
  EFI_STATUS(EFIAPI* UsbGetSupportedLanguages)(EFI_USB_IO_PROTOCOL* This, UINT16** Languages, UINT16* TableSize);
  void* UsbPortReset;
};
