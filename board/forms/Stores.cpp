#include "board/forms/Stores.h"

#include "platform/base/Text.h"
#include "platform/services/BootVariables.h"
#include "platform/services/DriveSecurity.h"
#include "platform/services/EngineVariables.h"
#include "platform/services/FanVariables.h"
#include "platform/services/SecureBoot.h"
#include "platform/services/SetupPassword.h"
#include "platform/services/SpecialItems.h"
#include "platform/uefi/SystemTable.h"

namespace Board {
namespace {

constexpr UINTN MAX_NAME_LENGTH = 39;

template <class T>
constexpr VariableStore Routed(STORE Id, UINT32 Attributes = VARIABLE_NV_BS) {
  return {Id, T::Name, T::Guid, sizeof(T), Attributes, true};
}

// Of a variable that is one UINT16, or whose questions the driver spreads over the rest.
constexpr VariableStore Word(STORE Id, VARIABLE_ID Variable, UINT32 Attributes = VARIABLE_BS) {
  return {Id, Variable.Name, Variable.Guid, sizeof(UINT16), Attributes};
}

constexpr VariableStore STORES[] = {
    {STORE_SETUP, SETUP_DATA::Name, SETUP_DATA::Guid, sizeof(SETUP_DATA), VARIABLE_NV_BS_RT},
    Routed<SETUP_LED_DATA>(STORE_LIGHTING),
    Routed<OVERCLOCKING_SETTINGS>(STORE_OVERCLOCKING),
    Routed<NETWORK_STACK_SETTINGS>(STORE_NETWORK_STACK),
    Routed<AIRVANE_DATA>(STORE_FANS),
    Routed<AIRVANE_CONFIG>(STORE_FAN_CURVES),
    Routed<SECURE_BOOT_SETUP>(STORE_SECURE_BOOT),

    Word(STORE_LANGUAGE, {u"PlatformLang", EFI_GLOBAL_VARIABLE}, VARIABLE_NV_BS_RT),
    Word(STORE_TIMEOUT, {u"Timeout", EFI_GLOBAL_VARIABLE}, VARIABLE_NV_BS_RT),
    {STORE_PASSWORDS, SETUP_PASSWORD_RECORD::Name, SETUP_PASSWORD_RECORD::Guid, sizeof(SETUP_PASSWORD_RECORD),
     VARIABLE_NV_BS},
    Word(STORE_BOOT_ORDER, {u"BootOrder", EFI_GLOBAL_VARIABLE}, VARIABLE_NV_BS_RT),
    Word(STORE_DRIVER_ORDER, {u"DriverOrder", EFI_GLOBAL_VARIABLE}, VARIABLE_NV_BS_RT),
    Word(STORE_LEGACY_ORDER, {u"LegacyDevOrder", LEGACY_DEV_ORDER_GUID}, VARIABLE_NV_BS_RT),
    // The driver sets it through the form browser, which serves only routed stores.
    Routed<SECURE_VAR_PRESENT>(STORE_KEY_STATES, VARIABLE_BS),

    Word(STORE_LANGUAGE_CODES, {u"PlatformLangCodes", EFI_GLOBAL_VARIABLE}, VARIABLE_BS_RT),
    Word(STORE_BOOT_OPTION_COUNT, {u"BootManager", BOOT_MANAGER_GUID}),
    Word(STORE_BOOT_ENTRY_COUNT, {u"BootNowCount", BOOT_NOW_COUNT_GUID}),
    Word(STORE_DRIVER_OPTION_COUNT, {u"DriverManager", DRIVER_MANAGER_GUID}),
    Word(STORE_FORM_SET_COUNT, DYNAMIC_PAGE_COUNT_VARIABLE),
    Word(STORE_LEGACY_GROUP_COUNT, {u"LegacyDev", LEGACY_DEV_ORDER_GUID}),
    Word(STORE_LEGACY_GROUP_SIZE, {u"LegacyGroup", LEGACY_DEV_ORDER_GUID}),
    {STORE_DRIVE_SECURITY, HDD_SECURITY_CONFIG::Name, HDD_SECURITY_CONFIG::Guid, sizeof(HDD_SECURITY_CONFIG),
     VARIABLE_BS},
    Word(STORE_HEALTH_DRIVER_COUNT, HEALTH_DRIVER_COUNT_VARIABLE),
    Word(STORE_HEALTH_CONTROLLER_COUNT, HEALTH_CONTROLLER_COUNT_VARIABLE),
    // Only their GUIDs matter: the variables never exist.
    Word(STORE_ACTIONS, {u"SpecialAction", SPECIAL_ACTION_GUID}),
    Word(STORE_SHELL, {u"ShellLaunch", SPECIAL_SHELL_LAUNCH_GUID}),
};

Ifr::Ops Declare(const VariableStore& Store) {
  char Name[MAX_NAME_LENGTH];
  UINTN Length = 0;
  for (const CHAR16 Character : ViewOf(Store.Name)) Name[Length++] = static_cast<char>(Character);
  return Store.IsRouted ? Ifr::VarStore(Store.Id, Store.Guid, {Name, Length}, Store.Size)
                        : Ifr::EfiVarStore(Store.Id, Store.Guid, {Name, Length}, Store.Size, Store.Attributes);
}

}  // namespace

std::span<const VariableStore> Stores() { return STORES; }

Ifr::Ops DeclareStores() {
  Ifr::Ops All;
  for (const VariableStore& Store : STORES) All += Declare(Store);
  return All;
}

}  // namespace Board
