// The variables that the driver reads before anybody has been in the setup.

#include "board/Services.h"
#include "board/variables/Defaults.h"
#include "platform/base/Nvram.h"
#include "platform/services/BoardItemControl.h"

namespace Board {
namespace {

constexpr CHAR8 LANGUAGES[] = "en-US;fr-FR;zh-Hant;zh-Hans;ja-JP;de-DE;es-ES;ru-RU;ko-KR";
constexpr CHAR8 FIRST_LANGUAGE[] = "en-US";
constexpr BOARD_ITEM_CONTROL ITEMS{.BootMenuKey = true, .ShowPostPrompt = true, .InternetUpdate = true};

template <class T>
EFI_STATUS Seed(const CHAR16* Name, const EFI_GUID& Guid, UINT32 Attributes, const T& Value) {
  UINTN Size = 0;
  if (gRT->GetVariable(Name, &Guid, nullptr, &Size, nullptr) != EFI_NOT_FOUND) return EFI_SUCCESS;
  return WriteNvramValue(Name, Guid, Attributes, Value);
}

template <class T>
EFI_STATUS Seed(const T& Value, UINT32 Attributes = VARIABLE_NV_BS) {
  return Seed(T::Name, T::Guid, Attributes, Value);
}

}  // namespace

EFI_STATUS SeedVariables() {
  RETURN_IF_ERROR(Seed(u"PlatformLangCodes", EFI_GLOBAL_VARIABLE, VARIABLE_BS_RT, LANGUAGES));
  RETURN_IF_ERROR(Seed(u"PlatformLang", EFI_GLOBAL_VARIABLE, VARIABLE_NV_BS_RT, FIRST_LANGUAGE));
  RETURN_IF_ERROR(Seed(u"Timeout", EFI_GLOBAL_VARIABLE, VARIABLE_NV_BS_RT, DEFAULT_TIMEOUT_SECONDS));
  RETURN_IF_ERROR(Seed(ITEMS));
  RETURN_IF_ERROR(Seed(DEFAULT_SETUP, VARIABLE_NV_BS_RT));
  RETURN_IF_ERROR(Seed(DEFAULT_LIGHTING));
  RETURN_IF_ERROR(Seed(DEFAULT_OVERCLOCKING));
  RETURN_IF_ERROR(Seed(DEFAULT_NETWORK_STACK));
  RETURN_IF_ERROR(Seed(DEFAULT_SECURE_BOOT));
  RETURN_IF_ERROR(Seed(DEFAULT_FANS));
  RETURN_IF_ERROR(Seed(FAN_CURVES));
  return Seed(DEFAULT_PASSWORD_RECORD);
}

}  // namespace Board
