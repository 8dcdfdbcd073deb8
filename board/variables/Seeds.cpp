// The variables that the driver reads before anybody has been in the setup.

#include "board/Services.h"
#include "platform/base/Nvram.h"
#include "platform/services/BoardItemControl.h"
#include "platform/services/SetupPassword.h"

namespace Board {
namespace {

constexpr CHAR8 LANGUAGES[] = "en-US;fr-FR;zh-Hant;zh-Hans;ja-JP;de-DE;es-ES;ru-RU;ko-KR";
constexpr CHAR8 FIRST_LANGUAGE[] = "en-US";
constexpr UINT16 TIMEOUT_SECONDS = 3;
constexpr BOARD_ITEM_CONTROL ITEMS{.BootMenuKey = true, .ShowPostPrompt = true, .InternetUpdate = true};
constexpr SETUP_PASSWORD_RECORD NO_PASSWORDS{.QuietBoot = QUIET_BOOT_SCALED_LOGO};

template <class T>
EFI_STATUS Seed(const CHAR16* Name, const EFI_GUID& Guid, UINT32 Attributes, const T& Value) {
  UINTN Size = 0;
  if (gRT->GetVariable(Name, &Guid, nullptr, &Size, nullptr) != EFI_NOT_FOUND) return EFI_SUCCESS;
  return WriteNvramValue(Name, Guid, Attributes, Value);
}

}  // namespace

EFI_STATUS SeedVariables() {
  RETURN_IF_ERROR(Seed(u"PlatformLangCodes", EFI_GLOBAL_VARIABLE, VARIABLE_BS_RT, LANGUAGES));
  RETURN_IF_ERROR(Seed(u"PlatformLang", EFI_GLOBAL_VARIABLE, VARIABLE_NV_BS_RT, FIRST_LANGUAGE));
  RETURN_IF_ERROR(Seed(u"Timeout", EFI_GLOBAL_VARIABLE, VARIABLE_NV_BS_RT, TIMEOUT_SECONDS));
  RETURN_IF_ERROR(Seed(ITEMS.Name, ITEMS.Guid, VARIABLE_NV_BS, ITEMS));
  return Seed(NO_PASSWORDS.Name, NO_PASSWORDS.Guid, VARIABLE_NV_BS, NO_PASSWORDS);
}

}  // namespace Board
