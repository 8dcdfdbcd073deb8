// The variables that keep the user's favourite questions.
#pragma once

#include "platform/services/ChangeLog.h"

// "MyFav" is an array of these and nothing else. Each names a question of the main form set.
struct MyFavRecord {
  static constexpr CHAR16 Name[] = u"MyFav";
  static constexpr EFI_GUID Guid = CHANGE_LOG::Guid;

  UINT16 QuestionKey;
  UINT16 QuestionKey2;
  UINT16 FormId;

  bool operator==(const MyFavRecord&) const = default;
};
static_assert(sizeof(MyFavRecord) == 6);

// While it is set, a missing "MyFav" means an empty list and not the default one.
struct FAVOURITES_DELETED {
  static constexpr CHAR16 Name[] = u"CheckFavDelAll";
  static constexpr EFI_GUID Guid = MyFavRecord::Guid;

  BOOLEAN DeletedAll;
};
