// A live tile with the date, the weekday and the time of day. Activating it asks for the clock's settings.
#pragma once

#include "gui/core/time/Timer.h"
#include "gui/widgets/buttons/Button.h"

class CCalendar : public CResponsiveWidget {
 public:
  CCalendar();

  void ApplyAttributes(AttributeList List) override;
  CView* GetFocusTarget() override { return DateLabel->GetView(); }
  void Activate() override { ReportIfActive({.Code = WIDGET_EVENT_ACTIVATED}); }
  void UpdateAppearance() override;

  bool HandleKey(ORV_ACTION Action) override { return ActivateOnSelect(Action); }
  void OnClick(const PointerEvent& Event) override;
  void OnPointerHover(const PointerEvent& Event) override;
  void OnPointerLeave(const PointerEvent& Event) override;

  CTextLabel *DateLabel = nullptr, *TimeLabel = nullptr, *WeekdayLabel = nullptr;
  CButton* Button = nullptr;

 protected:
  bool Build() override;

 private:
  void LayOut();
  void ReadClock();
  void OnButtonEvent(WidgetEvent& /*Event*/) { Activate(); }

  CTimer Refresh{[this] { ReadClock(); }};
};
