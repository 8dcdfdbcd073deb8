// Where the boot stands, and what keys and boot flows have asked for. Timer notifications write the requests too.
#pragma once

#include "platform/services/PostManager.h"

inline POST_STATUS gPostStatus = POST_STATUS_STARTED;

// The logo, not the text screen, is the POST screen.
inline bool gQuietBoot = false;

// Off while the handshake runs setup.
inline bool gPostMessagesEnabled = true;

// Calls of the handshake under way: a booted program may call it again.
inline UINTN gHandshakeDepth = 0;

// The BOOT_FLOW value asked for during this boot; 0 for none.
inline UINT32 gBootFlow = 0;

inline bool gEnterSetup = false;
inline bool gInSetup = false;

// A boot flow forbade booting: setup opens again whenever it is left.
inline bool gStayInSetup = false;

// The Boot#### number whose hot key was pressed.
constexpr UINT64 NO_HOT_KEY_BOOT_OPTION = ~UINT64{0};
inline UINT64 gHotKeyBootOption = NO_HOT_KEY_BOOT_OPTION;
