#include "engine/setup/SetupData.h"

#include "engine/variables/VariableDescriptor.h"
#include "platform/base/ByteReader.h"
#include "platform/base/Firmware.h"
#include "platform/base/Protocol.h"
#include "platform/uefi/DevicePath.h"
#include "platform/uefi/FirmwareVolume.h"
#include "platform/uefi/LoadedImage.h"

ByteView gSetupDataBlob;
SETUP_DATA_HEADER gSetupDataHeader;
SCREEN_STRINGS gScreenStrings;

namespace {

// Whatever the setup data says, these are the driver's title and version lines.
constexpr EFI_STRING_ID DEFAULT_TITLE_ID = 3;
constexpr EFI_STRING_ID DEFAULT_MENU_BAR_ID = 4;

ByteBuffer gSection;

}  // namespace

EFI_STATUS LoadSetupData(EFI_HANDLE ImageHandle) {
  const auto Image = ProtocolOn<EFI_LOADED_IMAGE_PROTOCOL>(ImageHandle);
  if (!Image || !Image->FilePath || Image->FilePath->Length < sizeof(VENDOR_DEVICE_PATH)) return EFI_UNSUPPORTED;
  const EFI_GUID FileName = reinterpret_cast<const VENDOR_DEVICE_PATH*>(Image->FilePath)->Guid;

  for (UINTN Instance = 0;; ++Instance) {
    ByteBuffer Section;
    RETURN_IF_ERROR(
        ReadFileSection(Image->DeviceHandle, FileName, EFI_SECTION_FREEFORM_SUBTYPE_GUID, Instance, Section));
    ByteReader Reader{Section.Span()};
    if (Reader.Read<EFI_GUID>() != SETUP_DATA_GUID) continue;
    gSetupDataBlob = Reader.Rest();
    gSection = std::move(Section);
    return EFI_SUCCESS;
  }
}

EFI_STATUS ParseSetupDataHeader() {
  gSetupDataHeader = ByteReader{gSetupDataBlob}.Read<SETUP_DATA_HEADER>();
  gScreenStrings = {.DefaultTitle = DEFAULT_TITLE_ID, .DefaultMenuBar = DEFAULT_MENU_BAR_ID};
  return ResetVariableList();
}
