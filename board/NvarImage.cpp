#include "board/NvarImage.h"

#include "platform/base/ByteWriter.h"
#include "platform/base/Text.h"
#include "platform/services/NvarFormat.h"

namespace Board {

ByteBuffer BuildNvarImage(std::initializer_list<NVAR_VARIABLE> Variables) {
  ByteWriter Image;
  for (const auto& [Name, Guid, Data] : Variables) {
    const UINTN Size = sizeof(NVAR_HEADER) + sizeof Guid + TextSize(Name) + Data.size();
    if (Size >= NVAR_ERASED_SIZE) return {};
    const NVAR_HEADER Header{NVAR_SIGNATURE, static_cast<UINT16>(Size), NVAR_NO_NEXT,
                             NVAR_FLAG_VALID | NVAR_FLAG_INLINE_GUID};
    Image.Write(Header).Write(Guid).Bytes(BytesAt(Name, TextSize(Name))).Bytes(Data);
  }
  return Image.Finish();
}

}  // namespace Board
