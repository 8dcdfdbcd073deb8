// A page container that always slides, and whose arrow keys and Tab go round its pages.
#pragma once

#include "gui/widgets/pages/PageContainer.h"

class CSlidingPageContainer final : public CPageContainer {
 public:
  void OnNotify(WIDGET_NOTIFY Code) override;

 private:
  void OnAnimationStart() override { FadeOut = false; }
};
