// A label that shows one fact about the board.
#pragma once

#include "screens/board/BoardInfo.h"
#include "screens/tree/SetupItem.h"

// It is read when it is made, and after that only on request.
class InfoItem final : public SetupItem {
 public:
  explicit InfoItem(SYSTEM_INFO Which, EFI_STRING_ID PrefixId = 0);

  // The next refresh of the node shows it. When the board gives no text, the last one stays.
  void Read();
  UINT64 GetRaw() const { return Raw; }

  VALUE_KIND GetValueKind() const override { return VALUE_KIND_STRING; }
  TypedValue GetValue() override;

 private:
  const SYSTEM_INFO Id;
  const EFI_STRING_ID Prefix;
  PoolString Reading;
  UINT64 Raw = 0;
};
