// The connection to the update server: the link, the server's address, its index and its image. There is only one.
#pragma once

#include "update/net/ppp/Authentication.h"

enum class CONNECTION_METHOD : UINT8 { Dhcp, Pppoe, FixedAddress };

struct LINK_ADDRESSES {
  EFI_IPv4_ADDRESS Station, SubnetMask, Gateway, DnsServer;
};

// Hold it in a Secret.
struct CONNECTION_SETTINGS {
  CONNECTION_METHOD Method;
  PPPOE_CONFIG Login;    // for PPPoE
  LINK_ADDRESSES Fixed;  // for a fixed address
};

// Each step that fails stops the link, so that the next attempt starts afresh.
EFI_STATUS ConnectToUpdateServer(const CONNECTION_SETTINGS& Settings);
bool IsConnectedToUpdateServer();
void StopUpdateConnection();

// ---- While connected
enum class VERSION_CHECK { NoIndex, UpToDate, NewVersion };
VERSION_CHECK CheckForNewVersion();

// ---- Once a new version has been found. What these give lasts until the next check, or until the link stops.
const CHAR16* GetNewVersionFileName();
UINT64 GetNewVersion();
// Unzipped. Empty after a failure.
ByteView DownloadNewVersion();
// Leaves a copy of the download on the USB drives: only once it has passed every check.
void CopyNewVersionToUsb();
