// The body of the advanced mode: hands Left and Right to its tab bar, and reports which item of a page has the focus.
#pragma once

#include "gui/widgets/pages/PageContainer.h"

class CTovuSetupPageContainer final : public CPageContainer {
 public:
  static constexpr WidgetIdentity Identity{u"CTovuSetupPageContainer"};
  const WidgetIdentity* GetIdentity() const override { return &Identity; }

  bool HandleKey(ORV_ACTION /*Action*/) override { return false; }
  void OnNotify(WIDGET_NOTIFY Code) override;

 private:
  void SendToTabBar(ORV_ACTION Action);
  void ReportFocusedItem();

  bool InTabBar = false;  // a bar that does not wrap hands the key back
};
