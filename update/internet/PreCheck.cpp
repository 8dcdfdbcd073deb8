#include "update/internet/PreCheck.h"

#include "platform/base/Nvram.h"
#include "platform/services/BootVariables.h"
#include "platform/services/SetupVariable.h"
#include "strings/Internet.h"
#include "update/pages/Messages.h"

namespace {

// A variable that goes back with the attributes it came with.
template <class T>
struct StoredSettings : T {
  bool Read() {
    UINTN Size = sizeof(T);
    return !EFI_ERROR(gRT->GetVariable(T::Name, &T::Guid, &Attributes, &Size, static_cast<T*>(this))) &&
           Size == sizeof(T);
  }
  bool Write() const { return !EFI_ERROR(WriteNvramValue<T>(T::Name, T::Guid, Attributes, *this)); }

  UINT32 Attributes;
};

}  // namespace

bool InternetUpdatePreCheck() {
  StoredSettings<NETWORK_STACK_SETTINGS> Stack;
  StoredSettings<SETUP_DATA> Setup;
  if (!Stack.Read() || !Setup.Read()) return false;
  const bool HasUefiDriver = Setup.LegacyPolicy.Network == OPTION_ROM_POLICY::Uefi || Setup.Csm != CSM_SETTING::Enabled;
  if (Stack.Enabled == 1 && HasUefiDriver) return true;
  if (!Ask(STR_ENABLE_NETWORK_TITLE, STR_ENABLE_NETWORK_QUESTION)) return false;

  Stack.Enabled = 1;
  Setup.LegacyPolicy.Network = OPTION_ROM_POLICY::Uefi;
  if (Stack.Write() && Setup.Write() &&
      !EFI_ERROR(WriteNvramValue<UINT8>(u"EnterNimoUpdate", UPDATE_REQUEST_GUID, VARIABLE_NV_BS, 1))) {
    gRT->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
  }
  return false;
}
