#include "gui/widgets/base/Looks.h"

const Argb* ApplyColor(const LayoutProperty& Property, const LookAttributes& Ids, PerLook<Argb>& Colors) {
  for (const Look Which : ALL_LOOKS) {
    if (Property.Id == Ids[Which]) return &(Colors[Which] = Property.Color());
  }
  return nullptr;
}

const Picture* ApplyPicture(const LayoutProperty& Property, const PictureAttributes& Ids, PerLook<Picture>& Pictures) {
  for (const Look Which : ALL_LOOKS) {
    Picture& Entry = Pictures[Which];
    if (Property.Id == Ids.File[Which]) {
      Entry.File = Property.Guid();
    } else if (Property.Id == Ids.Package[Which]) {
      Entry.Package = Property.Guid();
    } else if (Property.Id == Ids.Image[Which]) {
      Entry.ImageId = Property.ImageId();
    } else {
      continue;
    }
    return &Entry;
  }
  return nullptr;
}
