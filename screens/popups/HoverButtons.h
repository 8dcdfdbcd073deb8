// The buttons that the advanced page and the dashboard share, which explain themselves under the pointer. Their layout
// runs need ReportPointer.
#pragma once

#include "screens/fans/FanPage.h"
#include "screens/popups/ChoicePopups.h"
#include "screens/save/ExitActions.h"
#include "screens/search/SearchPage.h"
#include "screens/tree/MenuTemplate.h"
#include "strings/Advanced.h"
#include "strings/Fans.h"
#include "strings/Popups.h"
#include "strings/Search.h"

enum class TooltipPlace : UINT8 {
  AtPointerIfItFits,
  AtPointer,  // or at the right edge, near the edges of the screen
  UnderButton,
};

class HoverButton final : public SetupItem {
 public:
  HoverButton(EFI_STRING_ID HelpText, TooltipPlace Where) : Help(HelpText), Place(Where) {}
  void OnPointerCrossed(bool Entered) override;

 private:
  const EFI_STRING_ID Help;
  const TooltipPlace Place;
};

// Has a card in place of a tooltip. Activating it shows the card too, until the focus moves on.
class FaqButton final : public SetupItem {
 public:
  void OnPointerCrossed(bool Entered) override;
  void OnActivated(WidgetEvent&) override { OnPointerCrossed(true); }
};

inline constexpr ItemTemplate LANGUAGE_BUTTON =
    ItemOf<HoverButton, STR_LANGUAGE_HINT, TooltipPlace::AtPointerIfItFits>(STR_BAR_LANGUAGE, OpenLanguagePopup);
inline constexpr ItemTemplate LIGHTING_BUTTON =
    ItemOf<HoverButton, STR_LIGHTING_HINT, TooltipPlace::UnderButton>(STR_BAR_LIGHTING, OnLightingKey);
inline constexpr ItemTemplate SEARCH_BUTTON =
    ItemOf<HoverButton, STR_SEARCH, TooltipPlace::AtPointer>(STR_BAR_SEARCH, OpenSearch);
inline constexpr ItemTemplate HOT_KEYS_BUTTON =
    ItemOf<HoverButton, STR_HOT_KEYS_HINT, TooltipPlace::AtPointer>(STR_BAR_HOT_KEYS, OnF1Key);
inline constexpr ItemTemplate FAQ_BUTTON = ItemOf<FaqButton>(STR_BAR_FAQ);
constexpr ItemTemplate FansButton(EFI_STRING_ID Title) {
  return ItemOf<HoverButton, STR_FANS_HINT, TooltipPlace::AtPointerIfItFits>(Title, OpenFanPage);
}

// The button of the shown page that runs Command, or null. A hot key acts only on the pages that have its button.
SetupTreeNode* FindShownButton(void (*Command)());
// On the screen: where a popup of that button begins.
Point GetPlaceUnder(const CView& Button);
