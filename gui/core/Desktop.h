// The root widget, and the door of the toolkit. Its view is the page layer; the tooltip and the cursor lie above it.
#pragma once

#include "gui/core/view/Widget.h"
#include "platform/uefi/GraphicsOutput.h"

class CPointerSource;
class CTooltip;

enum class CursorShape : UINT16 { Arrow = 2560, Hand = 2561 };  // their picture ids

class CDesktop : public CWidget {
 public:
  // Starts the display, the compositor and the application on the screen's current mode. Pointer may be null, and must
  // last until Close. False without memory, and then nothing is left open.
  [[nodiscard]] static bool Open(EFI_GRAPHICS_OUTPUT_PROTOCOL& Screen, CPointerSource* Pointer);
  // Frees every view and widget. Not from within a loop.
  static void Close();

  // Null while closed.
  static CDesktop* Instance();

  static void SetCursorShape(CursorShape Shape);

  CView* GetScreenView() const { return View->GetParent(); }
  CTooltip* GetTooltip() const { return Tooltip; }

 protected:
  bool Build() override;

 private:
  CTooltip* Tooltip = nullptr;
};
