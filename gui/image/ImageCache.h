// Decodes each picture of the graphical setup once and shares it for the life of the driver.
#pragma once

#include "platform/base/Bytes.h"
#include "platform/canvas/Bitmap.h"
#include "platform/services/PictureProvider.h"

// Every request answers the placeholder when the picture cannot be had, and tries again the next time. The placeholder
// is null unless a drive holds "invalid.png": null means no image. A bitmap that was handed out is never freed.
class ImageCache {
 public:
  static ImageCache& Instance();

  // Path is a name of the file layer, of 255 characters at most.
  const Bitmap* GetByPath(const CHAR8* Path);

  // A picture of the board's provider; the id alone is the key. With id 0, PackageGuid names a firmware-volume file.
  const Bitmap* GetById(const EFI_GUID& PackageGuid, UINT16 ImageId);

  // Stores a copy of Size bytes of pixels under Key. A key that is present keeps its bitmap, with the new contents.
  const Bitmap* SetPixels(const void* Pixels, UINTN Size, INT32 Width, INT32 Height, const EFI_GUID& Key);

 private:
  struct Entry;

  template <typename Loader>
  const Bitmap* FindOrLoad(Entry*& Table, ByteView Key, Loader Load);
  const Bitmap* Store(Entry*& Table, ByteView Key, Bitmap Picture);

  const Bitmap* Placeholder = nullptr;
  Entry* ByPath = nullptr;
  Entry* ByIdOrFile = nullptr;  // the length of a key tells the two apart
  Entry* ByPixelKey = nullptr;
};
