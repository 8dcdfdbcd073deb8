// Publishes the default values for the setup's "load defaults".

#include "board/variables/Defaults.h"

#include "board/NvarImage.h"
#include "board/Services.h"
#include "platform/base/Nvram.h"
#include "platform/services/SetupDefaults.h"

namespace Board {
namespace {

template <class T>
NVAR_VARIABLE Record(const T& Value) {
  return {T::Name, T::Guid, BytesOf(Value)};
}

EFI_STATUS PublishImage(const CHAR16* Name, const SETUP_PASSWORD_RECORD& Logo, const UINT16& Timeout) {
  const ByteBuffer Image = BuildNvarImage({
      Record(DEFAULT_SETUP),
      Record(DEFAULT_LIGHTING),
      Record(DEFAULT_OVERCLOCKING),
      Record(DEFAULT_NETWORK_STACK),
      Record(DEFAULT_SECURE_BOOT),
      Record(DEFAULT_FANS),
      Record(Logo),
      {u"Timeout", EFI_GLOBAL_VARIABLE, BytesOf(Timeout)},
  });
  return Image.Empty() ? EFI_OUT_OF_RESOURCES
                       : WriteNvramVariable(Name, DEFAULTS_IMAGE_GUID, VARIABLE_BS, Image.Span());
}

}  // namespace

EFI_STATUS PublishDefaults() {
  RETURN_IF_ERROR(PublishImage(u"StdDefaults", DEFAULT_PASSWORD_RECORD, DEFAULT_TIMEOUT_SECONDS));
  // A production line wants to see the messages, and not to wait.
  return PublishImage(u"MfgDefaults", {.QuietBoot = QUIET_BOOT_OFF}, 0);
}

}  // namespace Board
