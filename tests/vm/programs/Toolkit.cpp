// Runs the toolkit's main loop over a page of labels and a translucent box that can be dragged. Escape ends it.

#include "Guest.h"
#include "gui/core/Desktop.h"
#include "gui/core/Tooltip.h"
#include "gui/core/loop/Application.h"
#include "gui/core/render/Compositor.h"
#include "gui/core/render/Display.h"
#include "gui/core/time/Timer.h"
#include "gui/port/FontFiles.h"
#include "gui/widgets/base/SetupItemWidget.h"
#include "platform/base/Protocol.h"
#include "platform/services/PointerDevice.h"

namespace {

struct Tablet final : CPointerSource {
  EFI_STATUS GetState(PointerState& State) override {
    RETURN_IF_ERROR(Device->Refresh(Device));
    UINT32 X, Y, Z;
    POINTER_STATE_CODE Code;
    Device->GetPosition(Device, &X, &Y, &Z);
    Device->GetState(Device, &Code);
    State = {{static_cast<INT32>(X), static_cast<INT32>(Y)}, Code == POINTER_STATE_CODE::Primary};
    return EFI_SUCCESS;
  }
  void Service() override {}

  POINTER_DEVICE_PROTOCOL* Device = Locate<POINTER_DEVICE_PROTOCOL>();
};

struct Page : CSetupItemWidget {
  bool HandleKey(ORV_ACTION Action) override { return CApplication::Instance().Quit = Action == ORV_ACTION_ABORT; }

  CTimer Started{[] { Log("timer fired"); }};
};

void AddLabel(CView* Parent, INT32 Y, Alignment Align, const CHAR16* Text) {
  auto* Label = MakeWidget<CTextLabel>(Parent);
  Label->GetView()->SetPosition({40, Y});
  Label->GetView()->SetSize(400, 70);
  Label->GetView()->SetBackgroundColor(0xFF202C38);
  Label->GetView()->SetColor(0xFFFFFFFF);
  Label->Restyle().HAlign = Align;
  Label->SetText(Text);
}

void BuildPage() {
  auto* Shown = MakeWidget<Page>(CDesktop::Instance()->GetView());
  Shown->ApplyAttributes(Join(Size(gScreenWidth, gScreenHeight), Background(0xFF101820)));
  Shown->Started.Start(5);
  CCompositor::Instance().DefaultKeyView = Shown->GetView();

  AddLabel(Shown->ContentView, 40, Alignment::Start, u"English Русский 繁體中文 日本語 한국어");
  AddLabel(Shown->ContentView, 120, Alignment::Center, u"A centred text that is long enough to need a second line");
  AddLabel(Shown->ContentView, 200, Alignment::End, u"Plain, \x1B[1;36;40mcyan \x1B[1;31;40mand red");
  CDesktop::Instance()->GetTooltip()->SetText(u"Help that appears under the pointer.");
  CCompositor::Instance().TooltipView->SetPosition({500, 40});
  CCompositor::Instance().TooltipView->SetVisible(true);

  auto* Box = MakeWidget<CSetupItemWidget>(Shown->ContentView);
  Box->ApplyAttributes(Join(At(600, 300), Size(200, 100), With(Attribute::DrawFill), With(Attribute::DrawFrame),
                            With(Attribute::DrawShadow), With(Attribute::FillColor, 0x80FFFFFF)));
  Box->BoxStyle.CornerRadius = Box->BoxStyle.ShadowSize = 10;
  Box->Draggable = true;
  Box->UpdateAppearance();
}

}  // namespace

EFI_STATUS ImageEntry(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
  Tablet Pointer;
  LoadFontFiles();
  CHECK(CDesktop::Open(*Locate<EFI_GRAPHICS_OUTPUT_PROTOCOL>(), &Pointer));
  Pointer.Device->SetRange(Pointer.Device, 0, 0, gScreenWidth, gScreenHeight);
  Pointer.Device->SetMode(Pointer.Device, POINTER_MODE::Graphics);
  BuildPage();
  CApplication::Instance().Run();
  CDesktop::Close();
  ReleaseFontFiles();
  return ChecksDone();
}
