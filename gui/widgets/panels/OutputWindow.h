// The framed window that shows the board's on-screen keyboard. It follows the keyboard, and is dragged by its frame.
#pragma once

#include "gui/widgets/base/SetupItemWidget.h"
#include "platform/services/OnScreenKeyboard.h"

class COutputWindow final : public CSetupItemWidget {
 public:
  explicit COutputWindow(ON_SCREEN_KEYBOARD_PROTOCOL& Shown) : Keyboard(Shown) {}

  // Where the keyboard says it is on the screen.
  Rect GetKeyboardRect() const;
  // The pixels last shown; null before the first.
  const Bitmap* GetPicture() const { return KeyboardView->GetImage(); }
  // Takes the keyboard's place and size, and shows that many pixels. The first form asks the keyboard for them.
  void Refresh();
  void Refresh(const void* Pixels);
  bool IsPressed() const { return Pressed; }

  CView* GetFocusTarget() override { return View; }
  // A grip in the band above the keyboard, in the AccentColor.
  bool HasDrawing() const override { return AccentColor != 0; }
  void Draw(Canvas& Target) override;

  void OnPointerDown(const PointerEvent& Event) override;
  void OnPointerUp(const PointerEvent& Event) override;
  void OnPointerHover(const PointerEvent& Event) override { OnFrame = Event.Target == View; }
  void OnPointerLeave(const PointerEvent& Event) override { OnFrame = Event.Target != View; }
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  bool Build() override;

 private:
  void FollowKeyboard(const Rect& Keys);

  ON_SCREEN_KEYBOARD_PROTOCOL& Keyboard;
  CView* KeyboardView = nullptr;
  INT32 TitleHeight = 15;
  bool Pressed = false, OnFrame = false;
};
