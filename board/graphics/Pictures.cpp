// The picture provider, over the package that tools/pack_artwork.py makes from resources/artwork.

#include "board/Services.h"
#include "embedded/SetupPictures.h"
#include "platform/base/ByteReader.h"
#include "platform/base/Protocol.h"
#include "platform/services/PictureProvider.h"

namespace Board {
namespace {

// The one package lies in the board's image, so opening and closing it only check its name.
EFI_STATUS EFIAPI FindPackage(const EFI_GUID* Package) {
  return Package && *Package == SETUP_PICTURE_PACKAGE ? EFI_SUCCESS : EFI_NOT_FOUND;
}

EFI_STATUS EFIAPI GetPicture(const EFI_GUID* Package, UINT16 ImageId, const void** Buffer, UINTN* Size) {
  RETURN_IF_ERROR(FindPackage(Package));
  for (ByteReader Pictures{SetupPictures()}; !Pictures.Empty();) {
    const UINT16 Id = Pictures.U16();
    const ByteView File = Pictures.Take(Pictures.U32());
    if (Id != ImageId) continue;
    *Buffer = File.data();
    *Size = File.size();
    return EFI_SUCCESS;
  }
  return EFI_NOT_FOUND;
}

// Here every frame is a picture with an id of its own.
EFI_STATUS EFIAPI GetFrame(const EFI_GUID* Package, UINT16 ImageId, UINTN, INT64, const void** Buffer, UINTN* Size) {
  return GetPicture(Package, ImageId, Buffer, Size);
}

PICTURE_PROVIDER_PROTOCOL gProvider{
    .OpenPackage = FindPackage, .GetPicture = GetPicture, .ClosePackage = FindPackage, .GetFrame = GetFrame};

}  // namespace

EFI_STATUS InstallPictures() { return PublishProtocol(&gProvider); }

}  // namespace Board
