// A popup that shows a message over buttons, option cells or a progress bar.
#pragma once

#include <optional>

#include "forms/controls/popups/Memo.h"
#include "forms/controls/statements/Subtitle.h"
#include "platform/services/PostManager.h"

constexpr UINTN MAX_MSGBOX_OPTIONS = 4;

// The box copies what it needs.
struct MSGBOX_CONTENT {
  const CHAR16* Title = nullptr;
  const CHAR16* Message = nullptr;
  const CHAR16* BottomLine = nullptr;  // of a box without buttons, or with a progress bar
  UINT8 BoxType = MESSAGE_BOX_INFO;
  UINT8 Style = MESSAGE_BOX_STYLE_PLAIN;
  std::span<const EFI_STRING_ID> OptionTokens = {};
};

class MsgBox : public Memo {
 public:
  ~MsgBox() override;

  // Lays the box out.
  EFI_STATUS Open(const MSGBOX_CONTENT& Content);

  // Also flushes.
  EFI_STATUS Draw() override;
  EFI_STATUS HandleAction(ORV_INPUT_EVENT& Event) override;

  // The box then stays on the screen when it is destroyed.
  void Abandon() { SavedScreen.Reset(); }

  UINTN Percent = 0;

  // The chosen button or option, once the user has answered.
  std::optional<UINT8> Answer;

 private:
  void FetchButtons(std::span<const EFI_STRING_ID> OptionTokens);
  UINTN WidthForButtons() const;
  void DrawButtons() const;
  void DrawProgress() const;
  void Choose(UINT8 Choice);

  MESSAGE_BOX_KIND Kind = MESSAGE_BOX_INFO;
  Subtitle Text;
  PoolString BottomLine;
  PoolString Buttons[MAX_MSGBOX_OPTIONS];
  UINTN ButtonCount = 0;
  UINT8 Selection = 0;
  bool OverSetup = false;
};
