#include "gui/core/view/Picture.h"

#include "gui/image/ImageCache.h"

const Bitmap* Picture::Load() const {
  if (File) return ImageCache::Instance().GetById(*File, 0);
  return Package && ImageId != 0 ? ImageCache::Instance().GetById(*Package, ImageId) : nullptr;
}
