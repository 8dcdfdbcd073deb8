/*
 * Checks which view gets the focus and the keys, using named probes that log what reaches them.
 * Page contains Row, and Row contains A to D, which make up the focus list. Tests drive the list
 * directly or press keys through the host, then compare the log, which TakeLog empties.
 */
#include "gui/core/render/Compositor.h"
#include "tests/gui/core/Probe.h"

namespace {

class Focus : public ProbeFixture {
 protected:
  void SetUp() override {
    ProbeFixture::SetUp();
    Page = AddProbe("Page", Pages(), {0, 0, 500, 500});
    Row = AddProbe("Row", Page->ContentView, {0, 0, 500, 50});
    // Drops Page and Row from the list, so that it starts out with just A to D in this order.
    App.ClearFocusLists();
    for (const char* Name : {"A", "B", "C", "D"}) Views.push_back(AddProbe(Name, Row->ContentView, {})->GetView());
  }

  static std::string NameOf(const CView* View) { return View ? static_cast<Probe*>(View->GetOwner())->Name : "-"; }

  // The enabled views, as the Later step visits them.
  std::string Order() {
    std::string Names;
    // Later counts from the current focus, so each view found must be focused before the next
    // step. The walk leaves the focus on the last enabled view.
    for (CView* View = List.Neighbour(FocusStep::FirstEnabled); View; View = List.Neighbour(FocusStep::Later)) {
      List.SetFocus(View);
      Names += NameOf(View);
    }
    return Names;
  }

  CFocusList& List = App.GetFocusList();
  Probe* Page;
  Probe* Row;
  std::vector<CView*> Views;
};

TEST_F(Focus, KeysBubbleUntilAWidgetTakesThem) {
  Press(u'\r');
  EXPECT_EQ(TakeLog(), "");
  CCompositor::Instance().DefaultKeyView = Page->GetView();
  Press(SCAN_F5);
  EXPECT_EQ(TakeLog(), "Page.key0");
  EXPECT_EQ(App.GetLastKey().ScanCode, SCAN_F5);

  App.FocusFirst();
  Press(u'\r');
  EXPECT_EQ(TakeLog(), "A.gained A.key9 Row.key9 Page.key9");
  Row->TakesKeys = true;
  // A still has the focus, but its keys now go to B and bubble from there. Row takes them, so Page
  // sees none.
  Views[0]->SetKeyToNeighbour(true);
  Press(SCAN_DOWN);
  EXPECT_EQ(TakeLog(), "B.key4 Row.key4");
}

TEST_F(Focus, TypeAheadIsDroppedOnlyWithTheKeyCodeProtocol) {
  App.FocusFirst();
  static_cast<Probe*>(Views[0]->GetOwner())->TakesKeys = true;
  const auto StrikeThree = [this] {
    TakeLog();
    for (const auto Key : {SCAN_LEFT, SCAN_RIGHT, SCAN_UP}) Host::BufferKey(Key);
    RunFor(50);
    return TakeLog();
  };
  EXPECT_EQ(StrikeThree(), "A.key1");

  void* KeyCode;
  // The interface pointer is needed to uninstall the protocol. Starting the application again
  // makes it notice the loss.
  gBS->HandleProtocol(gST->ConsoleInHandle, &KEY_CODE_PROTOCOL::Guid, &KeyCode);
  gBS->UninstallProtocolInterface(gST->ConsoleInHandle, &KEY_CODE_PROTOCOL::Guid, KeyCode);
  App.Start(this, *Pages());
  EXPECT_EQ(StrikeThree(), "A.key1 A.key2 A.key3");
}

TEST_F(Focus, NeighboursSkipDisabledViews) {
  // Adding a view that is already listed changes its enabled flag and keeps its place.
  List.Add(Views[0], false);
  List.Add(Views[2], false);
  List.SetFocus(Views[1]);
  List.SetFocus(Views[2]);
  List.SetFocus(Page->GetView());
  List.SetFocus(Views[1]);
  EXPECT_EQ(TakeLog(), "B.gained B.lost B.gained");

  using enum FocusStep;
  std::string Found;
  // From B, with A and C disabled: nothing earlier is enabled, and Later skips C for D. First and
  // Last ignore the flag, so First is A.
  for (const FocusStep Step : {Earlier, Later, First, Last, FirstEnabled, LastEnabled, Current}) {
    Found += NameOf(List.Neighbour(Step));
  }
  EXPECT_EQ(Found, "-DADBDB");

  List.Add(Views[1], false);
  List.EnsureFocus();
  EXPECT_EQ(List.GetFocus(), Views[3]);
}

TEST_F(Focus, RunsOfViewsAreInsertedReorderedAndRemoved) {
  // Page is not in the list and is passed over; D is not named and stays last.
  List.Reorder(std::array{Views[2], Page->GetView(), Views[0], Views[1]});
  EXPECT_EQ(Order(), "CABD");
  const std::array Extra{Row->GetView(), Page->GetView()};
  List.InsertAfter(Views[3], Extra);
  EXPECT_EQ(Order(), "CABDRowPage");
  // Order left the focus on Page, which goes here, so the focus falls back to D.
  List.RemoveAfter(Views[3], Extra);
  EXPECT_EQ(List.GetFocus(), Views[3]);
  Views[0]->RemoveFromParent();
  EXPECT_EQ(Order(), "CBD");
}

TEST_F(Focus, AViewThatLosesTheFocusMayClearTheList) {
  App.FocusFirst();
  // Runs while SetFocus is still at work. B has left the list by then and must not gain the focus.
  static_cast<Probe*>(Views[0]->GetOwner())->React = [this](const std::string&) { List.Clear(); };
  List.SetFocus(Views[1]);
  EXPECT_EQ(TakeLog(), "A.gained A.lost");
  EXPECT_EQ(List.GetFocus(), nullptr);
}

TEST_F(Focus, TheSearchPrefersTheRememberedViewAndMarksFollowIt) {
  Page->SetFocusable(false);
  Row->SetFocusable(false);
  Views[0]->SetVisible(false);
  Views[3]->SetEnabled(false);
  EXPECT_EQ(NameOf(CView::FindNextFocusable(Page->GetView())), "B");
  EXPECT_EQ(NameOf(CView::FindPrevFocusable(Page->GetView())), "C");

  Page->GetView()->SetLinkMarking(true);
  Page->GetView()->SetTag(Row->GetView());
  // The second round has to move the mark, not merely add one. The search follows the tags from
  // Page through Row to C, ahead of B.
  for (CView* Remembered : {Views[1], Views[2]}) {
    Row->GetView()->SetTag(Remembered);
    Page->GetView()->UpdateLinkedMark();
  }
  EXPECT_EQ(NameOf(CView::FindNextFocusable(Page->GetView())), "C");
  EXPECT_FALSE(Views[1]->GetMarked());
  EXPECT_TRUE(Views[2]->GetMarked());
}

}  // namespace
