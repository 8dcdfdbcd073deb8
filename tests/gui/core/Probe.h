// A widget that writes down what happens to it.
#pragma once

#include "tests/support/GuiFixture.h"

class Probe : public CSetupItemWidget {
 public:
  using CSetupItemWidget::Report;

  // A probe that drags, resizes or scrolls hands press and release to CControl, which does the
  // tracking, so neither is logged.
  void OnPointerDown(const PointerEvent& Event) override { Tracks() ? CControl::OnPointerDown(Event) : Note("down"); }
  void OnPointerUp(const PointerEvent& Event) override { Tracks() ? CControl::OnPointerUp(Event) : Note("up"); }
  void OnClickOutside(const PointerEvent&) override { Note("outside"); }
  void OnClick(const PointerEvent& Event) override {
    LastClick = Event;
    Note("click");
  }
  void OnMiddleDown(const PointerEvent&) override { Note("middle"); }
  void OnPointerDrag(const PointerEvent&) override { Note("drag"); }
  void OnPointerHover(const PointerEvent&) override { Note("hover"); }
  void OnPointerLeave(const PointerEvent&) override { Note("leave"); }
  void OnFocusGained() override { Note("gained"); }
  void OnFocusLost() override { Note("lost"); }
  void OnNotify(WIDGET_NOTIFY Code) override { Notifications.push_back(Code); }
  bool HandleKey(ORV_ACTION Action) override {
    Note("key" + std::to_string(Action));
    // False by default, so that a key is logged but not consumed.
    return TakesKeys;
  }

  // Shared by all probes, so that the order of events between widgets shows, as in "A.lost
  // B.gained".
  static inline std::string Log;
  std::string Name;
  bool TakesKeys = false;
  std::function<void(const std::string& What)> React;
  PointerEvent LastClick;
  std::vector<WIDGET_NOTIFY> Notifications;

 private:
  bool Tracks() const { return Draggable || Resizable || KineticScroll; }

  void Note(const std::string& What) {
    // React comes first, so whatever it sets off is logged before this event, and it may empty the
    // log. The probe must still be alive when it returns, as Name is read afterwards.
    if (React) React(What);
    Log += (Log.empty() ? "" : " ") + Name + "." + What;
  }
};

class ProbeFixture : public GuiFixture {
 protected:
  Probe* AddProbe(const char* Name, CView* Parent, const Rect& Place) {
    auto* Widget = Make<Probe>(Parent, At(Place.Left, Place.Top), Size(Place.Width(), Place.Height()));
    Widget->Name = Name;
    Enable(*Widget);
    return Widget;
  }

  // Empties the log as it returns it, so each call gives only what came since the last one.
  static std::string TakeLog() { return std::exchange(Probe::Log, {}); }
};
