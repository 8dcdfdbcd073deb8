// The message, info and progress boxes.
#include <algorithm>

#include "engine/lib/HiiString.h"
#include "engine/post/boxes/Boxes.h"
#include "forms/controls/popups/MsgBox.h"

namespace {

// The texts that a row of parameters names.
struct BOX_TEXTS {
  explicit BOX_TEXTS(const MESSAGE_BOX_PARAMS& Params)
      : Title(Params.TitleToken ? GetHiiString(Params.HiiHandle, Params.TitleToken) : nullptr),
        Message(GetHiiString(Params.HiiHandle, Params.TextToken)) {}

  PoolString Title;
  PoolString Message;
};

struct INFO_BOX : PoolObject {
  MsgBox Box;
  ScopedEvent Timer;
};

void EFIAPI InfoBoxTimeout(EFI_EVENT, void* Info) { delete static_cast<INFO_BOX*>(Info); }

// Runs the box until it is answered, or until EndsOn says that a key ends it.
template <class Predicate>
EFI_STATUS RunMsgBox(const MSGBOX_CONTENT& Content, UINT8* Selection, Predicate EndsOn) {
  MsgBox Box;
  RETURN_IF_ERROR(Box.Open(Content));
  ActionReader Reader;
  Box.Draw();
  while (!Box.Answer) {
    if (!Reader.GetNextAction()) continue;
    Box.HandleAction(Reader);
    if (Reader.IsKey() && EndsOn(Reader.Key)) return EFI_SUCCESS;
  }
  if (Selection) *Selection = *Box.Answer;
  return EFI_SUCCESS;
}

EFI_STATUS OpenProgressBox(const CHAR16* Title, const CHAR16* Message, const CHAR16* Legend, void*& Handle) {
  PoolPtr<MsgBox> Box{new MsgBox};
  if (!Box) return EFI_UNSUPPORTED;
  RETURN_IF_ERROR(Box->Open({Title, Message, Legend, MESSAGE_BOX_PROGRESS}));
  Box->Draw();
  Handle = Box.Release();
  return EFI_SUCCESS;
}

void UpdateProgressBox(MsgBox& Box, UINTN Percent, MSGBOX_HOT_KEY* KeyPressed) {
  Box.Percent = Percent;
  Box.Draw();
  ActionReader Reader;
  if (Reader.GetAction() && Reader.IsKey() && KeyPressed) {
    *KeyPressed = {Reader.Key.ScanCode, Reader.Key.UnicodeChar, Reader.Key.KeyShiftState};
  }
}

}  // namespace

EFI_STATUS ShowMsgBox(const CHAR16* Title, const CHAR16* Message, UINT8 BoxType, UINT8* Selection) {
  if (Selection) *Selection = MESSAGE_BOX_NOT_SHOWN;
  return RunMsgBox({.Title = Title, .Message = Message, .BoxType = BoxType}, Selection,
                   [](const EXTENDED_KEY_DATA&) { return false; });
}

UINT8 ShowIfrMessageBox(const MESSAGE_BOX_PARAMS& Params, UINT8 BoxType) {
  const BOX_TEXTS Texts{Params};
  UINT8 Answer;
  ShowMsgBox(Texts.Title.Get(), Texts.Message.Get(), BoxType, &Answer);
  return Answer;
}

EFI_STATUS ShowMsgBoxEx(const CHAR16* Title, const CHAR16* Message, const CHAR16* Legend, UINT32 Style, UINT8 BoxType,
                        const EFI_STRING_ID* OptionTokens, UINT16 OptionCount, const MSGBOX_HOT_KEY* HotKeys,
                        UINT16 HotKeyCount, UINT8* Selection, MSGBOX_HOT_KEY* KeyPressed) {
  if (!gST->ConIn) return EFI_NOT_READY;
  const bool HasOptions = KindOfBox(BoxType) == MESSAGE_BOX_OPTIONS;
  if (!Title || !Message || ((HasOptions || OptionCount) && !OptionTokens) || (HotKeyCount && !HotKeys)) {
    return EFI_INVALID_PARAMETER;
  }
  if (HasOptions && OptionCount > MAX_MSGBOX_OPTIONS) return EFI_UNSUPPORTED;

  if (Style & MESSAGE_BOX_STYLE_CLEAR_SCREEN) ClearTextScreen();
  const MSGBOX_CONTENT Content{Title, Message, Legend, BoxType, UINT8(Style), {OptionTokens, OptionCount}};
  return RunMsgBox(Content, Selection, [&](const EXTENDED_KEY_DATA& Key) {
    for (const MSGBOX_HOT_KEY& HotKey : std::span{HotKeys, HotKeyCount}) {
      if (!MatchKey(Key, HotKey)) continue;
      if (KeyPressed) *KeyPressed = HotKey;
      return true;
    }
    return HotKeyCount == 0 && KindOfBox(BoxType) == MESSAGE_BOX_INFO;
  });
}

EFI_STATUS ShowInfoBox(const CHAR16* Title, const CHAR16* Message, UINTN TimeoutSeconds, EFI_EVENT* Event) {
  PoolPtr<INFO_BOX> Info{new INFO_BOX};
  if (!Info) return EFI_OUT_OF_RESOURCES;
  RETURN_IF_ERROR(Info->Box.Open({.Title = Title, .Message = Message}));
  Info->Box.Draw();
  if (TimeoutSeconds == 0) {
    Info->Box.Abandon();
    return EFI_SUCCESS;
  }
  RETURN_IF_ERROR(Info->Timer.StartTimer(TimerRelative, TimerSeconds(TimeoutSeconds), InfoBoxTimeout, Info.Get()));
  const EFI_EVENT Timer = Info.Release()->Timer.Get();
  if (Event) *Event = Timer;
  return EFI_SUCCESS;
}

EFI_STATUS ShowInfoBox(const MESSAGE_BOX_PARAMS& Params, UINTN TimeoutSeconds, EFI_EVENT* Event) {
  const BOX_TEXTS Texts{Params};
  return ShowInfoBox(Texts.Title.Get(), Texts.Message.Get(), TimeoutSeconds, Event);
}

EFI_STATUS ShowProgressBox(UINT8 Operation, const CHAR16* Title, const CHAR16* Message, const CHAR16* Legend,
                           UINTN Percent, void** Handle, MSGBOX_HOT_KEY* KeyPressed) {
  switch (Operation) {
    case PROGRESS_BOX_OPEN: return Handle ? OpenProgressBox(Title, Message, Legend, *Handle) : EFI_INVALID_PARAMETER;
    case PROGRESS_BOX_UPDATE:
      if (!Handle || !*Handle) return EFI_UNSUPPORTED;
      UpdateProgressBox(*static_cast<MsgBox*>(*Handle), Percent, KeyPressed);
      return EFI_SUCCESS;
    case PROGRESS_BOX_CLOSE:
      if (Handle) delete static_cast<MsgBox*>(std::exchange(*Handle, nullptr));
      return EFI_SUCCESS;
    default: return EFI_SUCCESS;
  }
}
