#include "screens/Header.h"

#include "artwork/Frame.h"
#include "screens/Theme.h"
#include "screens/run/GraphicalSetup.h"
#include "screens/tree/MenuTemplate.h"
#include "strings/Post.h"

namespace {

enum : NODE_ID { NODE_HEADER = 0x5000, NODE_BANNER, NODE_TITLE, NODE_VERSION };

constexpr INT32 BANNER_WIDTH = 116;

constexpr MenuItemTemplate FrameRows[] = {
    {NODE_HEADER, NO_PARENT, WIDGET_TYPE_PAGE_CONTAINER},
    {NODE_BANNER, NODE_HEADER, WIDGET_TYPE_IMAGE_ITEM},
    {NODE_TITLE, NODE_HEADER, WIDGET_TYPE_LABEL},
    {NODE_VERSION, NO_PARENT, WIDGET_TYPE_LABEL, Caption(STR_VERSION_LINE)},
};

constexpr LayoutRun FrameLayout[] = {
    {NODE_HEADER, At(0, 0), Size(1024, PAGE_HEADER_HEIGHT), Theme::Bar},
    {NODE_BANNER, At(24, 8), Size(BANNER_WIDTH, 28), Image(PICTURE_BANNER)},
    {NODE_TITLE, Theme::Body, At(24 + BANNER_WIDTH + 14, 7), Size(640, 28), TextColor(Theme::Secondary)},
    {NODE_VERSION, Theme::Tiny, At(0, PAGE_FOOTER_TOP), Size(1024, 768 - PAGE_FOOTER_TOP), Align(Alignment::Center),
     TextColor(Theme::Greyed)},
};

}  // namespace

void AppendPageFrame(SetupTreeNode* Page, EFI_STRING_ID Title) {
  SetupTreeNode* Header = AppendMenuItems(Page, FrameRows, FrameLayout);
  SetupTreeNode* Label = FindNodeById(Header, NODE_TITLE);
  if (!Label) return;
  Label->Item->SetStringId(Title);
  if (!gHideBoardItems) return;
  FreeSetupSubtree(FindNodeById(Header, NODE_BANNER));
  Label->AddLayout(With(Attribute::X, 24));
}
