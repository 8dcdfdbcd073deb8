// Controls bound as the screens bind them.
#pragma once

#include "tests/support/GuiFixture.h"

using testing::ElementsAre;
using testing::IsEmpty;

inline constexpr Argb RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF;

inline RecordedEvent Chosen(UINT64 Number) { return {WIDGET_EVENT_ACTIVATED, Number}; }
inline const RecordedEvent ACTIVATED{WIDGET_EVENT_ACTIVATED};

// Null if the data cannot be created or an option cannot be added, so a caller never gets a
// shortened list.
inline Ref<CQuestionData> OptionsOf(const std::vector<std::u16string>& Texts) {
  Ref<CQuestionData> Data = CQuestionData::Create();
  for (const std::u16string& Text : Texts) {
    if (!Data || !Data->Options.Append(DuplicateText(Text))) return nullptr;
  }
  return Data;
}

inline Ref<CQuestionData> NumberedOptions(int Count) {
  std::vector<std::u16string> Texts;
  // Index 19 gives "Option T". The letters last for 26 options.
  for (int Index = 0; Index < Count; ++Index) Texts.push_back(u"Option " + std::u16string(1, u'A' + Index));
  return OptionsOf(Texts);
}

class ControlFixture : public GuiFixture {
 protected:
  // Without Data the widget keeps the question data it had before. Enabling comes last, when kind
  // and value are in place.
  static void Give(CSetupItemWidget* Widget, VALUE_KIND Kind, TypedValue Value, Ref<CQuestionData> Data = nullptr) {
    if (Data) Widget->SetQuestionData(std::move(Data));
    Widget->SetValueKind(Kind);
    Widget->SetValue(std::move(Value));
    Enable(*Widget);
  }
  static void GiveText(CSetupItemWidget* Widget, TextView Text) {
    Give(Widget, VALUE_KIND_STRING, TypedValue::FromText(Text));
  }

  void Focus(const CWidget* Widget) {
    App.SetFocus(Widget->GetView());
    Settle();
  }
  // This overload would hide the base class's Click for points, so the using line below brings
  // that one back.
  void Click(const CWidget* Widget) { Click(Widget->GetView()); }
  using GuiFixture::Click;

  // Something else to click on and to give the focus to.
  CSetupItemWidget* AddOther() {
    auto* Other = Make<CSetupItemWidget>(Pages(), At(900, 0), Size(100, 30));
    Enable(*Other);
    return Other;
  }

  std::vector<RecordedEvent> TakeEvents() { return std::exchange(Events, {}); }
  // Only those that carry a choice.
  std::vector<RecordedEvent> TakeActivations() {
    // Events of other kinds are dropped for good here, not left for a later TakeEvents.
    std::erase_if(Events, [](const RecordedEvent& Event) { return Event.Code != WIDGET_EVENT_ACTIVATED; });
    return TakeEvents();
  }

  UINT32 ColorAt(Point Where) {
    // Pending drawing has to finish before the pixel is read. The alpha is forced to opaque so
    // that the result compares equal to constants such as RED.
    Settle();
    return OPAQUE_BLACK | Host::ColorAt(Where.X, Where.Y);
  }
};
