// Variables of the driver's setup data that no other header describes. A board's forms may declare them as varstores.
#pragma once

#include "platform/uefi/Base.h"

struct VARIABLE_ID {
  const CHAR16* Name;
  EFI_GUID Guid;
};

inline constexpr EFI_GUID ENGINE_VARIABLE_GUID = "3F6B9D24-7E15-4A8C-B2D0-95C1E84A7F63"_guid;

// Holds a copy of the passwords, so it has no run-time access.
inline constexpr VARIABLE_ID USER_DEFAULTS_VARIABLE{u"UserDefaults", ENGINE_VARIABLE_GUID};

// These exist only in the driver's cache. Choosing an option's number (UINT16) in a delete question deletes it.
inline constexpr VARIABLE_ID ADD_BOOT_OPTION_VARIABLE{u"AddBootOption", ENGINE_VARIABLE_GUID};
inline constexpr VARIABLE_ID DELETE_BOOT_OPTION_VARIABLE{u"DeleteBootOption", ENGINE_VARIABLE_GUID};
inline constexpr VARIABLE_ID ADD_DRIVER_OPTION_VARIABLE{u"AddDriverOption", ENGINE_VARIABLE_GUID};
inline constexpr VARIABLE_ID DELETE_DRIVER_OPTION_VARIABLE{u"DeleteDriverOption", ENGINE_VARIABLE_GUID};
// A UINT16 that is 1 once a change needs a reset. A form that declares it must give it the varstore id 0xF017.
inline constexpr VARIABLE_ID CHANGE_FLAG_VARIABLE{u"ChangeFlag", ENGINE_VARIABLE_GUID};

// Each begins with a count, and a condition on it makes a special item.
inline constexpr VARIABLE_ID CALLBACK_ITEMS_VARIABLE{u"CallbackItems", "C2715E08-B9A3-4D67-8F4E-1A0D63B7C592"_guid};
inline constexpr VARIABLE_ID DRIVE_SECURITY_VARIABLE{u"IDESecDev", "3DD0DE67-02D7-4129-914A-9F377CC34B0D"_guid};
inline constexpr VARIABLE_ID DYNAMIC_PAGE_COUNT_VARIABLE{u"DynamicPageCount",
                                                         "B63BF800-F267-4F55-9217-E97FB3B69846"_guid};
inline constexpr VARIABLE_ID HEALTH_DRIVER_COUNT_VARIABLE{u"DrvHealthCount",
                                                          "6E84A1D7-5C30-4B92-A7E6-D82F09C4135B"_guid};
inline constexpr VARIABLE_ID HEALTH_CONTROLLER_COUNT_VARIABLE{u"DrvHealthCtrlCnt",
                                                              "58279C2D-FB19-466E-B42E-CD437016DC25"_guid};
