// The cable link: an address from a DHCP server.
#pragma once

#include "update/net/NetClient.h"

EFI_STATUS EFIAPI Cable_Init(TOVU_CABLE_PROTOCOL* This, EFI_HANDLE Controller, EFI_IP4_IPCONFIG_DATA* Config);

// The lease stays with the firmware's DHCP driver, so there is nothing to undo.
EFI_STATUS EFIAPI Cable_Stop(TOVU_CABLE_PROTOCOL* This);
