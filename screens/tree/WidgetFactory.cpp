#include "screens/tree/WidgetFactory.h"

#include "gui/widgets/buttons/ActionItem.h"
#include "gui/widgets/buttons/Button.h"
#include "gui/widgets/buttons/CheckBox.h"
#include "gui/widgets/charts/FanCurveChart.h"
#include "gui/widgets/charts/FanCurveGraph.h"
#include "gui/widgets/editors/Calendar.h"
#include "gui/widgets/editors/DateTimeEditor.h"
#include "gui/widgets/editors/EditBox.h"
#include "gui/widgets/gauges/Graph.h"
#include "gui/widgets/gauges/RangeBar.h"
#include "gui/widgets/labels/Label.h"
#include "gui/widgets/lists/DropDown.h"
#include "gui/widgets/lists/ListBox.h"
#include "gui/widgets/lists/ListItem.h"
#include "gui/widgets/pages/PageContainer.h"
#include "gui/widgets/pages/SlidingPageContainer.h"
#include "gui/widgets/pages/TovuSetupPageContainer.h"
#include "gui/widgets/panels/ReorderContainer.h"
#include "gui/widgets/panels/SlideContainer.h"
#include "gui/widgets/pictures/BusySpinner.h"
#include "gui/widgets/pictures/CrossFadeWidget.h"
#include "gui/widgets/pictures/ImageItem.h"
#include "gui/widgets/rows/IconTextItem.h"
#include "gui/widgets/rows/ItemRowContainer.h"
#include "gui/widgets/rows/SeparatorItem.h"
#include "gui/widgets/rows/TreeNodeContainer.h"
#include "gui/widgets/scrolling/HorizontalListContainer.h"
#include "gui/widgets/scrolling/ScrollContainer.h"
#include "gui/widgets/scrolling/VerticalListContainer.h"

CSetupItemWidget* CreateWidget(WIDGET_TYPE Type, CView* Parent) {
  switch (Type) {
    case WIDGET_TYPE_LABEL: return MakeWidget<CLabel>(Parent);
    case WIDGET_TYPE_BUTTON: return MakeWidget<CButton>(Parent);
    case WIDGET_TYPE_CHECK_BOX: return MakeWidget<CCheckBox>(Parent);
    case WIDGET_TYPE_LIST_BOX: return MakeWidget<CListBox>(Parent);
    case WIDGET_TYPE_IMAGE_ITEM: return MakeWidget<CImageItem>(Parent);
    case WIDGET_TYPE_EDIT_BOX: return MakeWidget<CEditBox>(Parent);
    case WIDGET_TYPE_DROP_DOWN: return MakeWidget<CDropDown>(Parent);
    case WIDGET_TYPE_GRAPH: return MakeWidget<CGraph>(Parent);
    case WIDGET_TYPE_DATE_EDITOR: return MakeWidget<CDateEditor>(Parent);
    case WIDGET_TYPE_TIME_EDITOR: return MakeWidget<CTimeEditor>(Parent);
    case WIDGET_TYPE_RANGE_BAR: return MakeWidget<CRangeBar>(Parent);
    case WIDGET_TYPE_LIST_ITEM: return MakeWidget<CListItem>(Parent);
    case WIDGET_TYPE_CALENDAR: return MakeWidget<CCalendar>(Parent);
    case WIDGET_TYPE_FAN_CURVE_GRAPH: return MakeWidget<CFanCurveGraph>(Parent);
    case WIDGET_TYPE_IMAGE_TEXT_ITEM: return MakeWidget<CImageTextItem>(Parent);
    case WIDGET_TYPE_SEPARATOR_ITEM: return MakeWidget<CSeparatorItem>(Parent);
    case WIDGET_TYPE_BUSY_SPINNER: return MakeWidget<CBusySpinner>(Parent);
    case WIDGET_TYPE_CROSS_FADE: return MakeWidget<CCrossFadeWidget>(Parent);
    case WIDGET_TYPE_ACTION_ITEM: return MakeWidget<CActionItem>(Parent);
    case WIDGET_TYPE_ICON_TEXT_ITEM: return MakeWidget<CIconTextItem>(Parent);
    case WIDGET_TYPE_PAGE_CONTAINER: return MakeWidget<CPageContainer>(Parent);
    case WIDGET_TYPE_VERTICAL_LIST: return MakeWidget<CVerticalListContainer>(Parent);
    case WIDGET_TYPE_HORIZONTAL_LIST: return MakeWidget<CHorizontalListContainer>(Parent);
    case WIDGET_TYPE_ITEM_ROW: return MakeWidget<CItemRowContainer>(Parent);
    case WIDGET_TYPE_SLIDE_CONTAINER: return MakeWidget<CSlideContainer>(Parent);
    case WIDGET_TYPE_REORDER_CONTAINER: return MakeWidget<CReorderContainer>(Parent);
    case WIDGET_TYPE_SCROLL_CONTAINER: return MakeWidget<CScrollContainer>(Parent);
    case WIDGET_TYPE_TREE_NODE_CONTAINER: return MakeWidget<CTreeNodeContainer>(Parent);
    case WIDGET_TYPE_FAN_CURVE_CHART: return MakeWidget<CFanCurveChart>(Parent);
    case WIDGET_TYPE_SLIDING_PAGE_CONTAINER: return MakeWidget<CSlidingPageContainer>(Parent);
    case WIDGET_TYPE_SETUP_PAGE_CONTAINER: return MakeWidget<CTovuSetupPageContainer>(Parent);
  }
  return nullptr;
}
