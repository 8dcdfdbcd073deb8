// From nodes to widgets: making them, binding them, and bringing them up to date.
#include "gui/core/Desktop.h"
#include "gui/core/loop/Application.h"
#include "gui/core/time/EventHandler.h"
#include "screens/tree/Pages.h"

namespace {

bool IsHidden(const SetupTreeNode& Node) { return !Node.Widget || Node.Widget->GetState() == WidgetState::Hidden; }

void ApplyScaled(CSetupItemWidget& Widget, std::span<LayoutProperty> List) {
  for (LayoutProperty& Property : List) Property = Property.Scaled();
  Widget.ApplyAttributes(List);
}

CView* GetViewForChildren(const SetupTreeNode* Parent) {
  if (!Parent) return CDesktop::Instance() ? CDesktop::Instance()->GetView() : nullptr;
  if (!Parent->Widget) return nullptr;
  CView* Target = Parent->Widget->GetFocusTarget();
  return Target ? Target : Parent->GetView();
}

// A node whose widget cannot be had stays without, and is tried again by the next refresh.
void CreateSetupTreeWidgets(SetupTreeNode& Node) {
  Vector<LayoutProperty> Layout;
  if ((Node.Layout && !Node.Layout->AppendTo(Layout)) || !Layout.AppendAll(Node.AddedLayout.Span())) return;
  CSetupItemWidget* Widget = CreateWidget(Node.WidgetType, GetViewForChildren(Node.Parent));
  if (!Widget) return;
  Node.Widget = Widget;
  Node.Descriptor = {};
  Node.RefreshState = NODE_RESET_VALUE;
  Widget->SetEngineHandle(Node.Item.Get());
  if (!Layout.Empty()) ApplyScaled(*Widget, Layout.Span());
  Widget->SetEngineCallback(SetupItemEventHandler);
  Node.OwedBelow = Node.FirstChild != nullptr;  // they are made when it shows
  if (!Node.FirstChild || Node.Item->ComputeAccessState() == WidgetState::Hidden) return;
  for (SetupTreeNode* Child = Node.FirstChild; Child; Child = Child->Next) CreateSetupTreeWidgets(*Child);
}

bool SameDescriptor(const CQuestionData& A, const CQuestionData& B) {
  const auto Same = [](const PoolString& First, const PoolString& Second) { return ViewOf(First) == ViewOf(Second); };
  return A.MinLength == B.MinLength && A.MaxLength == B.MaxLength && A.Minimum == B.Minimum && A.Maximum == B.Maximum &&
         A.Step == B.Step && A.Format == B.Format && Same(A.Title, B.Title) &&
         std::ranges::equal(A.Options, B.Options, Same);
}

// True when the widget got a new one.
bool UpdateNodeDescriptor(SetupTreeNode& Node) {
  Ref<CQuestionData> Fresh = Node.Item->BuildValueDescriptor();
  if (!Fresh || !Node.Widget || (Node.Descriptor && SameDescriptor(*Node.Descriptor, *Fresh))) return false;
  Node.Descriptor = Fresh;
  Node.Widget->SetQuestionData(std::move(Fresh));
  return true;
}

void UpdateNodeText(SetupTreeNode& Node, bool Always) {
  const VALUE_KIND Kind = Node.Item->GetValueKind();
  TypedValue Value = Kind == VALUE_KIND_NONE ? TypedValue{} : Node.Item->GetValue();
  CSetupItemWidget* Widget = Node.Widget;
  if (!Widget || !Value) return;
  if (!Always && Widget->GetValue() && SameBytes(Widget->GetValue().Bytes(), Value.Bytes())) return;
  Widget->SetValueKind(Kind);
  Widget->SetValue(std::move(Value));
}

void SetNodeState(SetupTreeNode& Node, WidgetState State, bool Always) {
  CSetupItemWidget* Widget = Node.Widget;
  if (!Widget) return;
  Widget->SetFocusable(Node.Item->IsFocusable());
  if (!Always && State == Widget->GetState()) return;
  const bool WasHidden = IsHidden(Node);
  Widget->SetState(State);
  if (WasHidden != IsHidden(Node) && Node.Widget) Widget->GetView()->GetParent()->Relayout();
}

void UpdateNode(SetupTreeNode& Node) {
  const NODE_UPDATE Update = std::exchange(Node.RefreshState, NODE_UP_TO_DATE);
  if (Update == NODE_UP_TO_DATE) return;
  const WidgetState State = Node.Item->ComputeAccessState();
  const bool Reset = Update == NODE_RESET_VALUE;
  if (State == WidgetState::Hidden) {
    Node.RefreshState = Update;  // owed until it shows again
  } else if (Update >= NODE_UPDATE_TEXT) {
    const bool NewDescriptor = Update >= NODE_UPDATE_ALL && UpdateNodeDescriptor(Node);
    UpdateNodeText(Node, Reset || NewDescriptor);
  }
  SetNodeState(Node, State, Reset);
}

UINT32 gLastFocusList;

struct RefreshPass {
  bool OnShownPage;  // only the shown page takes part in the focus list
  UINT32 FocusList;  // as the root counts them
  // A focusable view was refreshed on a covered page, whether its parked list holds it or not: the parked order may
  // then be out of date, so the page registers its views anew when it is shown. Narrowing it to the views missing from
  // the parked list would keep that stale order.
  bool Unregistered = false;
};

bool IsOwed(const SetupTreeNode& Node) {
  return Node.RefreshState != NODE_UP_TO_DATE || !Node.Widget || Node.OwedBelow;
}

// A value may speak of the children, as a list's order gives its rows their ids. So new children get their widgets
// before the node's value is set, as they do when the node itself is made; a node whose value stays needs no look.
void CreateNewChildWidgets(SetupTreeNode& Node) {
  bool IsShown = false;
  for (SetupTreeNode* Child = Node.FirstChild; Child && !Child->IsExpired(); Child = Child->Next) {
    if (Child->Widget) continue;
    if (!IsShown && Node.Item->ComputeAccessState() == WidgetState::Hidden) return;
    IsShown = true;
    CreateSetupTreeWidgets(*Child);
    Node.OwedBelow = true;
  }
}

// Answers whether the node still owes the ones above it a visit. A hidden one does not: whatever it waits for, it is
// marked again when it may show. A hidden widget's views take no focus, so they need not leave the list.
bool RefreshNode(SetupTreeNode& Node, RefreshPass& Pass, bool Whole) {
  if (Node.RefreshState == NODE_REBUILD) {
    CApplication::Instance().ResetPointerHover();
    DetachSetupTreeWidgets(&Node);
  }
  const bool Made = !Node.Widget;
  if (Made) CreateSetupTreeWidgets(Node);
  if (!Node.Widget) return true;
  if (!Made && Node.RefreshState != NODE_UP_TO_DATE) CreateNewChildWidgets(Node);
  UpdateNode(Node);
  if (IsHidden(Node)) return false;
  if (Pass.OnShownPage) {
    Node.Widget->RegisterFocus();
    Whole |= std::exchange(Node.RegisteredIn, Pass.FocusList) != Pass.FocusList;
  } else if (Node.GetView()->GetFocusable()) {
    Pass.Unregistered = true;
  }
  if (!Whole && !Made && !Node.OwedBelow) return false;
  bool Owed = false;
  for (SetupTreeNode* Child = Node.FirstChild; Child && !Child->IsExpired(); Child = Child->Next) {
    if (Whole || IsOwed(*Child)) Owed |= RefreshNode(*Child, Pass, Whole);
  }
  Node.OwedBelow = Owed;
  return Owed;
}

void RefreshTree(SetupTreeNode* Node, bool Whole) {
  if (!Node || Node->IsExpired()) return;
  for (const SetupTreeNode* Above = Node->Parent; Above; Above = Above->Parent) {
    if (IsHidden(*Above)) return;
  }
  const TreeInUse Keep;
  SetupTreeNode* Root = Node->GetRoot();
  if (Whole) Root->RegisteredIn = ++gLastFocusList;
  RefreshPass Pass{.OnShownPage = Root == gShownPage, .FocusList = Root->RegisteredIn};
  if (RefreshNode(*Node, Pass, Whole)) Node->TellAbove();
  if (Pass.Unregistered) ForgetParkedFocus(Root);
}

}  // namespace

void SetupTreeNode::AddLayout(AttributeList Added) {
  for (const LayoutProperty& Property : Added) {
    AddedLayout.RemoveIf([&](const LayoutProperty& Old) { return Old.Id == Property.Id; });
    if (!AddedLayout.Append(Property)) return;
  }
  Vector<LayoutProperty> List;
  if (Widget && List.AppendAll(Added)) ApplyScaled(*Widget, List.Span());
}

void RefreshSetupTree(SetupTreeNode* Node) { RefreshTree(Node, false); }

void RefreshShownPage(SetupTreeNode* Page, bool FocusKept) { RefreshTree(Page, !FocusKept); }

void UpdateSetupTreeTexts(SetupTreeNode* Node) {
  if (Node) Node->ForEach([](SetupTreeNode& Each) { Each.Mark(NODE_UPDATE_ALL); });
}

void RereadSetupTree(SetupTreeNode* Node) {
  UpdateSetupTreeTexts(Node);
  RefreshSetupTree(Node);
}

void FocusNode(SetupTreeNode* Node) {
  if (Node && Node->Widget) FocusView(Node->GetView());
}

void FocusView(CView* Wanted) {
  if (!Wanted) return;
  const TreeInUse Keep;
  const Weak<CView> View = Wanted;
  CFocusList& Focus = CApplication::Instance().GetFocusList();
  if (Focus.GetFocus() != View) Focus.SetFocus(View);
  // The lists must have their final sizes before they can tell what is in sight.
  CEventHandlerRegistry::Instance().InvokeMarked();
  if (!View || Focus.GetFocus() != View) return;
  gFocusedView = View;
  View->NotifyOwnerAncestor(WIDGET_NOTIFY_REVEAL_FOCUS);
}

// The focus may lie on an inner widget, such as a drop-down's button. A widget that a node made has the node's item as
// its handle, so a long page is not searched.
SetupTreeNode* GetFocusedNode() {
  const CView* Focus = CApplication::Instance().GetFocusList().GetFocus();
  if (!Focus || !gShownPage) return nullptr;
  for (; Focus; Focus = Focus->GetParent()) {
    CWidget* Owner = Focus->GetOwner();
    const CSetupItemWidget* Widget = Owner ? Owner->AsSetupItem() : nullptr;
    if (!Widget || Widget->GetEngineCallback() != SetupItemEventHandler) continue;
    const auto* Item = static_cast<const SetupItem*>(Widget->GetEngineHandle());
    if (!Item || Item->IsExpired()) continue;
    SetupTreeNode* Node = Item->Node;
    if (Node != gShownPage.Get() && Node->GetView() == Focus && Node->GetRoot() == gShownPage.Get()) return Node;
  }
  return nullptr;
}
