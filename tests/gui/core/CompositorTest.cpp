/*
 * Builds trees of views below Pages(), changes them, lets the compositor settle and checks the
 * outcome in the host's frame buffer, blit log and pool usage. Most trees consist of plain views
 * and of Square widgets, whose ink is smaller than or as large as their view, so that expected
 * rectangles can be worked out by hand. The random tests draw their changes from seeded generators
 * and compare the result with a full repaint, with the same views made without passes in between,
 * or with a plain recursive hit test. Tests with several cases take their views out again before
 * the next case starts.
 */
#include <random>
#include <set>

#include "gui/core/render/BoxBlur.h"
#include "gui/core/render/Compositor.h"
#include "gui/core/render/Display.h"
#include "platform/canvas/Canvas.h"
#include "tests/host/Memory.h"
#include "tests/support/GuiFixture.h"

namespace {

using testing::UnorderedElementsAre;

constexpr Argb RED = 0xFFFF0000, WHITE = 0xFFFFFFFF;

// Draws a square of 10 pixels in its view's colour.
struct Square : CWidget {
  bool HasDrawing() const override { return true; }
  void Draw(Canvas& Target) override {
    // Counts the calls, so a test can tell a repaint from a mere move of the finished surface.
    ++Paints;
    Target.FillRect(Rect{0, 0, 10, 10}, {.Color = View->GetColor()});
  }
  int Paints = 0;
};

class Compositor : public GuiFixture {
 protected:
  // Place holds left, top, right and bottom in the parent's coordinates. It sets the size of the
  // view and so of its surface, while the ink stays 10 by 10 in the top left corner: {20, 20, 60,
  // 60} is a view of 40 by 40 with ink from 20 to 30.
  static Square* AddSquare(CView* Parent, const Rect& Place, Argb Color = WHITE) {
    auto* Widget = MakeWidget<Square>(Parent);
    Widget->GetView()->SetPosition({Place.Left, Place.Top});
    Widget->GetView()->SetSize(Place.Width(), Place.Height());
    Widget->GetView()->SetColor(Color);
    return Widget;
  }

  std::vector<Rect> BlittedBy(const std::function<void()>& Change) {
    // What is still pending from the setup has to reach the screen before the log is cleared, or
    // its blits would be counted as those of Change.
    Settle();
    Host::BltLog().clear();
    Change();
    Settle();
    std::vector<Rect> Areas;
    for (const Host::BltRecord& Blt : Host::BltLog())
      Areas.push_back(Rect::FromSize(Blt.X, Blt.Y, Blt.Width, Blt.Height));
    return Areas;
  }

  // A few random changes to the views below the pages of a screen of 160 x 120, many of which lie partly off it, with a
  // pass after some. Answers their numbers. The same generator makes the same views, with passes or without.
  std::string ChangeSome(std::mt19937& Random, std::vector<Weak<CView>>& All, bool WithPasses) {
    const auto Pick = [&](INT32 Low, INT32 High) { return std::uniform_int_distribution<INT32>{Low, High}(Random); };
    // About half of the colours are opaque, since only opaque views can hide what lies below them;
    // the others get an alpha from 0 to 255.
    const auto AnyColor = [&] { return WithAlpha(Random(), Pick(0, 1) ? 255 : Pick(0, 255)); };
    const auto AnyPlace = [&] { return Rect::FromSize(Pick(-20, 70), Pick(-20, 50), Pick(0, 120), Pick(0, 90)); };
    // A failure reports changes by their index in this table. The table's order and length also
    // decide what a seed produces, so a new entry gives the seeded tests a different sequence.
    const std::function<void(CView&)> Changes[] = {
        [&](CView& View) { All.push_back(AddView(&View, AnyPlace(), AnyColor())); },
        [&](CView& View) { All.push_back(AddSquare(&View, AnyPlace(), AnyColor())->GetView()); },
        [&](CView& View) { View.RemoveFromParent(); },
        [&](CView& View) { View.SetX(Pick(-90, 170)); },
        [&](CView& View) { View.SetY(Pick(-90, 130)); },
        [&](CView& View) {
          View.SetPosition({Pick(-20, 50), Pick(-20, 50)});
        },
        [&](CView& View) { View.SetSize(Pick(0, 4) * 30, Pick(1, 90)); },
        [&](CView& View) { View.SetVisible(Pick(0, 2)); },
        [&](CView& View) { View.SetAlpha(AlphaOf(AnyColor())); },
        [&](CView& View) { View.SetColor(AnyColor()); },
        [&](CView& View) { View.SetBackgroundColor(Pick(0, 2) ? AnyColor() : 0); },
        [&](CView& View) { View.SetRotation(Pick(0, 1) * Pick(0, 359)), View.SetPivotX(Pick(0, 30)); },
        [&](CView& View) { View.SetClipChildren(Pick(0, 1)); },
        [&](CView& View) {
          const bool Flat = Pick(0, 1);
          View.SetCacheEnabled(Flat);
          // Takes out destroyed views and this one before it may be added again, so a view is
          // listed at most once and just while its cache is on. The hit test relies on this list.
          std::erase_if(Flattened, [&](const Weak<CView>& Each) { return !Each || Each.Get() == &View; });
          if (Flat) Flattened.push_back(&View);
        },
        [&](CView& View) { View.SetBlurBehind(Pick(0, 9) == 0); },
        [&](CView& View) { Pick(0, 1) ? View.BringToFront() : View.SendToBack(); },
        [&](CView& View) { View.ShowPicture({.ImageId = static_cast<UINT16>(Pick(2559, 2561))}); },
        [&](CView& View) {
          CView* Other = All[Pick(0, All.size() - 1)];
          // A view put below one of its own descendants would close a loop in the tree.
          if (!View.Encloses(Other)) Other->AppendChild(View);
        },
        [&](CView& View) {  // as a list lays out its rows, or a bar its tabs
          const bool Down = Pick(0, 1);
          INT32 Along = Pick(-60, 20);
          for (CView& Child : View.Children()) {
            Child.SetPosition(Down ? Point{Child.GetX(), Along} : Point{Along, Child.GetY()});
            Along += Down ? Child.GetHeight() : Child.GetWidth();
          }
        },
        [&](CView& View) {  // a long list, whose rows may have no size; a few of them change on their own later
          const bool Down = Pick(0, 1);
          const INT32 Across = Pick(-20, 100), Breadth = Pick(1, 60);
          INT32 Along = Pick(-200, 60);
          for (INT32 Rows = Pick(16, 24); Rows > 0; --Rows) {
            // The first factor is 0 in a quarter of the draws, which gives rows without length;
            // the longest row is 3 * 12 = 36.
            const INT32 Length = Pick(0, 3) * Pick(1, 12);
            const Rect Place =
                Down ? Rect::FromSize(Across, Along, Breadth, Length) : Rect::FromSize(Along, Across, Length, Breadth);
            CView* Row =
                Pick(0, 1) ? AddSquare(&View, Place, AnyColor())->GetView() : AddView(&View, Place, AnyColor());
            if (Pick(0, 3) == 0) All.push_back(Row);
            Along += Length;
          }
        },
        [&](CView& View) {  // as a form hides the questions that it suppresses
          const bool Shown = Pick(0, 1);
          INT32 Skipped = Pick(0, 20), Left = Pick(1, 40);
          for (CView* Child = View.GetFirstChild(); Child && Left > 0; Child = Child->GetNextSibling()) {
            // Skipped counts down first, and Left only once Skipped has reached 0. With Skipped 2
            // and Left 3 the first two children stay as they are and the next three are set.
            if (Skipped-- <= 0 && Left--) Child->SetVisible(Shown);
          }
        },
        [&](CView& View) { View.SetHitTestable(Pick(0, 1)); },
    };
    std::string Applied;
    for (int Left = Pick(1, 3); Left > 0; --Left) {
      // The list holds weak references, so views destroyed by earlier changes read as null here.
      // Dropping them and then adding one if fewer than 6 remain makes sure that the picks below
      // find a live view.
      std::erase(All, nullptr);
      if (All.size() < 6) All.push_back(AddView(Pages(), AnyPlace(), AnyColor()));
      const INT32 Change = Pick(0, std::size(Changes) - 1);
      Changes[Change](*All[Pick(0, All.size() - 1)]);
      Applied += " " + std::to_string(Change);
      // The draw comes before the test of WithPasses on purpose: both kinds of run then use up the
      // same random numbers. The other way round, a run without passes would skip the draw and go
      // on to make different views.
      if (Pick(0, 1) && WithPasses) Pass();
    }
    return Applied;
  }

  // What ViewAt should answer, from every view below: the topmost one under the point that takes hits. A view that
  // clips, or is flattened into its picture, shows its children only inside it.
  CView* HitAmongAll(CView& View, Point Where, const std::set<const CView*>& Flat) {
    // A hidden view takes its whole subtree out of the search.
    if (!View.GetVisible()) return nullptr;
    const bool Inside = View.GetRect().Contains(Where.X, Where.Y);
    if (Inside || (!View.GetClipChildren() && !Flat.contains(&View))) {
      // Later siblings lie on top, so the search runs from the last child to the first.
      for (CView* Child = View.GetLastChild(); Child; Child = Child->GetPrevSibling()) {
        CView* Hit = HitAmongAll(*Child, Where, Flat);
        // A child answers itself even if it takes no hits, so the filter is applied here, by its
        // parent. Where is handed down unchanged, as GetRect is compared in the same coordinates
        // at each depth.
        if (Hit && Hit->GetHitTestable()) return Hit;
      }
    }
    // The outermost view is answered without that filter, so a point inside it that meets nothing
    // else still yields it.
    return Inside ? &View : nullptr;
  }

  std::vector<Weak<CView>> Flattened;  // by ChangeSome
};

TEST_F(Compositor, OnlyWhatChangedIsBlittedAndAMoveRepaintsNothing) {
  Square* Widget = AddSquare(Pages(), {10, 10, 60, 60});
  CView* View = Widget->GetView();
  EXPECT_THAT(BlittedBy([&] { RunFor(500); }), testing::IsEmpty());
  // These setters repeat what is already there: white is the default of AddSquare, and a view from
  // 10 to 60 is 50 wide. Even invalidating the parent must send nothing, as it has nothing to
  // draw.
  EXPECT_THAT(BlittedBy([&] { View->SetColor(WHITE), View->SetWidth(50), Pages()->Invalidate(); }), testing::IsEmpty());
  EXPECT_THAT(BlittedBy([&] {
                // Both the place left and the place reached are sent. The new one would end at
                // 1050 and is cut at the screen's edge, 1024.
                View->SetPosition({1000, 300});
              }),
              UnorderedElementsAre(Rect{10, 10, 60, 60}, Rect{1000, 300, 1024, 350}));
  EXPECT_EQ(Widget->Paints, 1);
  EXPECT_THAT(BlittedBy([&] { View->SetVisible(false); }), UnorderedElementsAre(Rect{1000, 300, 1024, 350}));
  EXPECT_EQ(Host::ColorAt(1000, 300), 0u);
}

TEST_F(Compositor, DirtyRectanglesNeverOverlapAndTooManyBecomeTheScreen) {
  const auto Dirtying = [this](std::vector<Rect> Areas) {
    return BlittedBy([&] {
      for (const Rect& Area : Areas) CCompositor::Instance().InvalidateRect(Area);
    });
  };
  // Joining has to go on until nothing overlaps. The third area meets the second, which gives {5,
  // 0, 30, 100}; only this larger one meets the first, which gives {0, 0, 30, 100}. The fourth
  // stays apart.
  EXPECT_THAT(Dirtying({{0, 50, 10, 60}, {20, 0, 30, 100}, {5, 0, 25, 10}, {200, 0, 210, 10}}),
              UnorderedElementsAre(Rect{0, 0, 30, 100}, Rect{200, 0, 210, 10}));
  std::vector<Rect> Many;
  // The areas are 10 wide and 20 apart, so none can be joined, and it is their number alone that
  // turns them into the whole screen.
  for (INT32 Index = 0; Index < 41; ++Index) Many.push_back(Rect::FromSize(Index * 20, 0, 10, 10));
  EXPECT_THAT(Dirtying(Many), UnorderedElementsAre(Rect{0, 0, 1024, 768}));
}

TEST_F(Compositor, EffectsShowAsAsked) {
  // Four rows of five factors, one row for each of red, green, blue and alpha. The second row
  // takes green from the old red, the fourth keeps alpha.
  static constexpr ColorMatrixValues RED_TO_GREEN{0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
  // The square starts at 100 + 20 = 120. Alphas of 170 and 192 give 170 * 192 / 255 = 128, or
  // 0x80. The cached parent has alpha 128, which also gives 0x80; applied twice it would give
  // 0x40. Turning the parent by 90 degrees about its corner (100, 100) takes x from 120..130 to
  // 70..80. The clip ends at 100 + 24 = 124.
  const struct {
    const char* Name;
    void (*Apply)(CView& Parent, CView& View);
    Rect Ink;
    UINT32 Color;
  } Cases[] = {
      {"plain", [](CView&, CView&) {}, {120, 120, 130, 130}, 0xFF0000},
      {"alphas multiply", [](CView& P, CView& V) { P.SetAlpha(170), V.SetAlpha(192); }, {120, 120, 130, 130}, 0x800000},
      {"once through a cache",
       [](CView& P, CView&) { P.SetAlpha(128), P.SetCacheEnabled(true); },
       {120, 120, 130, 130},
       0x800000},
      {"scaled", [](CView&, CView& V) { V.SetScale(2); }, {120, 120, 140, 140}, 0xFF0000},
      {"turned with the parent", [](CView& P, CView&) { P.SetRotation(90); }, {70, 120, 80, 130}, 0xFF0000},
      {"clipped", [](CView& P, CView&) { P.SetWidth(24), P.SetClipChildren(true); }, {120, 120, 124, 130}, 0xFF0000},
      {"colour matrix", [](CView&, CView& V) { V.SetColorMatrix(&RED_TO_GREEN); }, {120, 120, 130, 130}, 0x00FF00},
  };
  for (const auto& Case : Cases) {
    CView* Parent = AddView(Pages(), {100, 100, 200, 200});
    CView* View = AddSquare(Parent, {20, 20, 60, 60}, RED)->GetView();
    Settle();
    Case.Apply(*Parent, *View);
    Settle();
    EXPECT_EQ(InkBounds({0, 0, 300, 300}), Case.Ink) << Case.Name;
    EXPECT_EQ(Host::ColorAt(Case.Ink.Left + 2, Case.Ink.Top + 2), Case.Color) << Case.Name;
    Parent->RemoveFromParent();
  }
}

// Wherever the view lies that asks for it, a blur spreads over the whole screen.
TEST_F(Compositor, AViewOffTheScreenBlursItAndStopsBlurringIt) {
  AddSquare(Pages(), {100, 100, 110, 110}, RED);
  for (CView* Parent : {Pages(), AddView(Pages(), {-400, 0, -300, 100})}) {
    CView* Blurring = AddView(Parent, {-200, 0, -100, 100});
    Settle();
    Blurring->SetBlurBehind(true);
    Settle();
    // This point is 5 pixels left of the square: black without a blur, tinted with one. The checks
    // after the blur is switched off make sure that the blurred pixels are replaced, both beside
    // the square and in it.
    EXPECT_NE(Host::ColorAt(95, 105), 0u) << (Parent == Pages() ? "beside the others" : "in a view off the screen");
    Blurring->SetBlurBehind(false);
    Settle();
    EXPECT_EQ(Host::ColorAt(95, 105), 0u);
    EXPECT_EQ(Host::ColorAt(105, 105), 0xFF0000u);
  }
}

TEST_F(Compositor, OnlyViewsWithSomethingToShowHoldASurface) {
  Settle();
  // Before is read once, when the lambda is made, so later calls give the growth since then. Each
  // call settles first, because surfaces come and go during a pass.
  const auto HeldBytes = [this, Before = Host::PoolUsage().Bytes] {
    Settle();
    return Host::PoolUsage().Bytes - Before;
  };
  constexpr UINTN SURFACE = 500 * 500 * sizeof(Pixel);
  Square* Covered = AddSquare(Pages(), {0, 0, 500, 500});
  // The opaque red page covers the square, which therefore needs neither a paint nor a surface. A
  // plain background and a text colour without text need none either, so the growth stays below
  // one surface.
  auto* Page = Make<CSetupItemWidget>(Pages(), Size(1024, 768), Background(RED));
  Make<CSetupItemWidget>(Page->ContentView, Size(1024, 768), TextColor(WHITE));
  EXPECT_LT(HeldBytes(), SURFACE);
  EXPECT_EQ(Covered->Paints, 0);

  CView* Holder = AddView(Pages(), {0, 0, 500, 500});
  AddSquare(Holder, {0, 0, 500, 500});
  EXPECT_GT(HeldBytes(), SURFACE);
  Holder->SetX(-500);
  EXPECT_GT(HeldBytes(), SURFACE) << "touching the edge is on the screen";
  Holder->SetX(-501);
  EXPECT_LT(HeldBytes(), SURFACE);

  // A long column that scrolls, as a list does: rows that leave the screen give their surfaces up, and so do rows that
  // move further away while they lie where no pass looks.
  const UINTN Start = HeldBytes();
  // Adding half a surface before the division rounds to the nearest count, so small allocations
  // beside the surfaces don't matter.
  const auto SurfacesHeld = [&] { return (HeldBytes() - Start + SURFACE / 2) / SURFACE; };
  // The column has no height of its own. Its rows must show nevertheless, since it doesn't clip.
  CView* Column = AddView(Pages(), {0, 0, 500, 0});
  std::vector<CView*> Rows;
  for (INT32 Row = 0; Row < 20; ++Row)
    Rows.push_back(AddSquare(Column, {0, Row * 500, 500, Row * 500 + 500})->GetView());
  EXPECT_EQ(SurfacesHeld(), 2u);
  // Rows 10 and 11 now lie at 0 and 500. Row 9 ends exactly at the top edge but was not drawn
  // before, so it adds no surface.
  Column->SetY(-5000);
  EXPECT_EQ(SurfacesHeld(), 2u);
  // Rows 11 to 19 go another 5000 down while the column stays, so row 11 leaves the screen and row
  // 10 alone remains.
  for (INT32 Row = 11; Row < 20; ++Row) Rows[Row]->SetY(Rows[Row]->GetY() + 5000);
  EXPECT_EQ(SurfacesHeld(), 1u);
  Rows[10]->SetVisible(false);
  EXPECT_EQ(SurfacesHeld(), 0u) << "a hidden row";
}

// Home and End on a long form: the column jumps between its ends over runs of hidden rows. The rows in sight show their
// latest colours, also those recoloured while far from both ends, and only they hold surfaces.
TEST_F(Compositor, ALongColumnThatJumpsBetweenItsEndsShowsTheRowsInSightAndHoldsOnlyTheirSurfaces) {
  // 768 / 30 is 25, and one more row is partly in sight, which makes 26. At both the top and the
  // middle the 26th row is a hidden one, so 25 hold surfaces there, while the end shows 26.
  constexpr INT32 ROWS = 600, HEIGHT = 30, IN_SIGHT = 768 / HEIGHT + 1;
  constexpr UINTN SURFACE = 200 * HEIGHT * sizeof(Pixel);
  CView* Column = AddView(Pages(), {0, 0, 200, 0});
  std::vector<CView*> Rows;
  for (INT32 Row = 0; Row < ROWS; ++Row) {
    Rows.push_back(AddSquare(Column, {0, Row * HEIGHT, 200, Row * HEIGHT + HEIGHT}, RED)->GetView());
    // Of each 50 rows the second 25 are hidden, but the last 30 rows stay visible so that the end
    // of the column is filled.
    if (Row % 50 >= 25 && Row < ROWS - 30) Rows.back()->SetVisible(false);  // as a form's suppressed questions
  }
  const UINTN Before = Host::PoolUsage().Bytes;
  std::set<INT32> White;
  const auto JumpTo = [&](INT32 Y, std::initializer_list<INT32> Recoloured) {
    Column->SetY(Y);
    // Scrolling and recolouring fall into the same pass. White remembers the rows across jumps, so
    // a row recoloured out of sight is checked when a later jump brings it back.
    for (INT32 Row : Recoloured) Rows[Row]->SetColor(WHITE), White.insert(Row);
    Settle();
    for (INT32 Row = 0; Row < ROWS; ++Row) {
      const INT32 Top = Y + Row * HEIGHT;
      // Rows cut by an edge are left out, as the point probed in them could lie off the screen.
      if (!Rows[Row]->GetVisible() || Top < 0 || Top + HEIGHT > 768) continue;
      EXPECT_EQ(Host::ColorAt(5, Top + 5), White.contains(Row) ? 0xFFFFFFu : 0xFF0000u) << "row " << Row << " at " << Y;
    }
    EXPECT_TRUE(ScreenIsUpToDate()) << "at " << Y;
    const UINTN Held = (Host::PoolUsage().Bytes - Before + SURFACE / 2) / SURFACE;
    EXPECT_GE(Held, UINTN(IN_SIGHT - 2)) << "at " << Y;
    EXPECT_LE(Held, UINTN(IN_SIGHT)) << "at " << Y;
  };
  // End puts the bottom of the last row at 768, which is Y = 768 - 18000 = -17232. Middle puts row
  // 300 at the top, so rows 305 and 310, recoloured while the column stood at its end, come into
  // sight there.
  const INT32 End = 768 - ROWS * HEIGHT, Middle = -300 * HEIGHT;
  JumpTo(0, {3});
  JumpTo(End, {ROWS - 10, 310, 5});
  JumpTo(0, {});
  JumpTo(End, {305});
  JumpTo(Middle, {});
  JumpTo(End, {8});
  JumpTo(0, {});
}

TEST_F(Compositor, AfterAnyChangesTheScreenEqualsAFullRepaint) {
  Host::SetDisplayModes({{160, 120}});
  ASSERT_TRUE(OpenDesktop());
  std::mt19937 Random{1};
  std::vector<Weak<CView>> All;
  for (int Round = 0; Round < 1500; ++Round) {
    const std::string Applied = ChangeSome(Random, All, true);
    ASSERT_TRUE(ScreenIsUpToDate()) << "round " << Round << ", changes" << Applied;
    std::set<const CView*> Flat;
    // A view that has died adds a null pointer, which matches no view in the search.
    for (const Weak<CView>& View : Flattened) Flat.insert(View.Get());
    for (int Probe = 0; Probe < 8; ++Probe) {
      // The points reach 10 pixels beyond the screen of 160 by 120, where views can lie as well.
      const Point Where{std::uniform_int_distribution{-10, 170}(Random),
                        std::uniform_int_distribution{-10, 130}(Random)};
      ASSERT_EQ(Pages()->ViewAt(Where), HitAmongAll(*Pages(), Where, Flat))
          << "round " << Round << ", changes" << Applied << ", at " << Where.X << ", " << Where.Y;
    }
  }
}

// Long columns, as a form of many questions makes, with runs of hidden rows among those shown: the pointer finds the
// row under it wherever the column has scrolled, and a row that comes back is found again.
TEST_F(Compositor, ThePointerFindsTheRowUnderItInLongColumnsWithRunsOfHiddenRows) {
  Host::SetDisplayModes({{160, 120}});
  ASSERT_TRUE(OpenDesktop());
  std::mt19937 Random{3};
  const auto Pick = [&](INT32 Low, INT32 High) { return std::uniform_int_distribution<INT32>{Low, High}(Random); };
  for (int Column = 0; Column < 12; ++Column) {
    while (CView* Old = Pages()->GetFirstChild()) Old->RemoveFromParent();
    const bool Down = Column % 2 == 0;
    // The list is far smaller than its rows together and doesn't clip, so rows outside its own
    // rectangle have to be found too.
    CView* List = AddView(Pages(), Rect::FromSize(Pick(0, 40), Pick(0, 30), 100, 80));
    List->SetHitTestable(true);
    std::vector<CView*> Rows;
    INT32 Along = 0;
    for (INT32 Count = Pick(200, 3000); Count > 0; --Count) {
      const INT32 Length = Pick(1, 6);
      CView* Row = AddView(List, Down ? Rect::FromSize(0, Along, 90, Length) : Rect::FromSize(Along, 0, Length, 70));
      Row->SetHitTestable(true);
      Rows.push_back(Row);
      Along += Length;
    }
    for (int Round = 0; Round < 40; ++Round) {
      // Runs of hidden rows, long and short, some of them shown again.
      for (int Runs = Pick(1, 6); Runs > 0; --Runs) {
        const bool Shown = Pick(0, 3) == 0;
        const UINTN First = Pick(0, Rows.size() - 1);
        // The limit is drawn anew for each row, so a run ends at the first draw that doesn't reach
        // past it. The first row passes, as the smallest draw is 1, and runs are mostly much
        // shorter than 400 rows.
        for (UINTN Index = First; Index < std::min(Rows.size(), First + Pick(1, 400)); ++Index)
          Rows[Index]->SetVisible(Shown);
      }
      // Scrolled anywhere along the column.
      const INT32 Offset = -Pick(0, Along);
      Down ? List->SetY(Offset) : List->SetX(Offset);
      // About half of the rounds probe without a pass, so the hit test must also be right for
      // positions and visibility that no pass has seen yet.
      if (Pick(0, 1)) Pass();
      for (int Probe = 0; Probe < 40; ++Probe) {
        const Point Where{Pick(-10, 170), Pick(-10, 130)};
        ASSERT_EQ(Pages()->ViewAt(Where), HitAmongAll(*Pages(), Where, {}))
            << "column " << Column << ", round " << Round << ", at " << Where.X << ", " << Where.Y;
      }
    }
    ASSERT_TRUE(ScreenIsUpToDate()) << "column " << Column;
  }
}

// What the passes keep from one to the next, such as how far the views below each one reach, follows every change.
TEST_F(Compositor, AfterAnyChangesTheScreenShowsWhatTheSameViewsMadeAtOnceShow) {
  Host::SetDisplayModes({{160, 120}});
  ASSERT_TRUE(OpenDesktop());
  const auto Shown = [this](int Rounds, bool WithPasses) {
    while (CView* Old = Pages()->GetFirstChild()) Old->RemoveFromParent();
    // The generator starts from the same seed in each call, so two calls with equal Rounds make
    // the same changes.
    std::mt19937 Random{2};
    std::vector<Weak<CView>> All;
    for (int Round = 0; Round < Rounds; ++Round) ChangeSome(Random, All, WithPasses);
    // Repaints the whole screen, so a difference that remains comes from what the passes kept
    // about the views and not from an area that was left undrawn.
    CCompositor::Instance().InvalidateRect(CCompositor::Instance().GetRootRect());
    Settle();
    std::vector<UINT32> Pixels(Host::FrameBuffer().size());
    memcpy(Pixels.data(), Host::FrameBuffer().data(), Host::FrameBuffer().size_bytes());
    return Pixels;
  };
  // Each length starts again from an empty page. The first length that fails thus narrows the
  // change at fault down to 40 rounds.
  for (int Rounds = 40; Rounds <= 600; Rounds += 40) {
    const std::vector<UINT32> Changed = Shown(Rounds, true), Fresh = Shown(Rounds, false);
    const auto [Stale, Wanted] = std::ranges::mismatch(Changed, Fresh);
    ASSERT_EQ(Stale, Changed.end()) << "after " << Rounds << " rounds, pixel (" << (Stale - Changed.begin()) % 160
                                    << ", " << (Stale - Changed.begin()) / 160 << ")";
  }
}

// A parent off the left edge, and a child of it back on the screen, which turns white after it was first drawn.
TEST_F(Compositor, ViewsBelowAnOffScreenViewShowUnlessItClipsThemAway) {
  const struct {
    const char* Name;
    void (*Arrange)(CView& Holder, CView& Parent, CView& Child);
    Rect Ink;
  } Cases[] = {
      {"plain parent", [](CView&, CView&, CView&) {}, {100, 120, 110, 130}},
      {"clipping parent", [](CView&, CView& P, CView&) { P.SetClipChildren(true); }, {}},
      {"parent of no size", [](CView&, CView& P, CView&) { P.SetSize(0, 0); }, {100, 120, 110, 130}},
      {"in a flattened picture", [](CView& H, CView&, CView&) { H.SetCacheEnabled(true); }, {100, 120, 110, 130}},
      {"parent turned onto the screen",
       [](CView&, CView& P, CView& C) {
         // The pivot lies at (-200 + 150, 100 + 50) = (-50, 150) on the screen. The child at x
         // -180..-170, y 120..130 is mirrored through it to x 70..80, y 170..180.
         P.SetPivotX(150), P.SetPivotY(50), P.SetRotation(180), C.SetPosition({20, 20});
       },
       {70, 170, 80, 180}},
      {"child turned onto the screen",
       [](CView&, CView&, CView& C) {
         // The child lies at x -60..-50 and turns about (-5, 125), which takes it to x 40..50 and
         // leaves y at 120..130.
         C.SetPosition({140, 20}), C.SetPivotX(55), C.SetPivotY(5), C.SetRotation(180);
       },
       {40, 120, 50, 130}},
  };
  for (const auto& Case : Cases) {
    CView* Holder = AddView(Pages(), {0, 0, 1024, 768});
    // The child starts 300 to the right of a parent at x = -200, so it shows at 100, outside its
    // parent's rectangle.
    CView* Parent = AddView(Holder, {-200, 100, -100, 200});
    CView* Child = AddSquare(Parent, {300, 20, 310, 30}, RED)->GetView();
    Case.Arrange(*Holder, *Parent, *Child);
    Settle();
    // The first pass has drawn the child already. This change has to find its way to the screen
    // through a parent that is itself out of sight.
    Child->SetColor(WHITE);
    Settle();
    EXPECT_EQ(InkBounds({0, 0, 300, 300}), Case.Ink) << Case.Name;
    if (!Case.Ink.Empty()) {
      EXPECT_EQ(Host::ColorAt(Case.Ink.Left + 2, Case.Ink.Top + 2), 0xFFFFFFu) << Case.Name;
    }
    Holder->RemoveFromParent();
    Settle();
  }
}

// A column of rows that reaches far below the screen, with a square in a box in its 31st row; the square comes on to
// the screen after the column was first drawn.
TEST_F(Compositor, AViewThatComesOutOfARowFarOffTheScreenShows) {
  const struct {
    const char* Name;
    void (*Arrange)(CView& Row, CView& Box, CView& Square);
    void (*Change)(CView& Row, CView& Box, CView& Square);
  } Cases[] = {
      {"moved with its box", [](CView&, CView&, CView&) {}, [](CView&, CView& B, CView&) { B.SetY(-1400); }},
      {"shown", [](CView&, CView& B, CView& S) { B.SetY(-1400), S.SetVisible(false); },
       [](CView&, CView&, CView& S) { S.SetVisible(true); }},
      {"turned", [](CView&, CView&, CView& S) { S.SetPivotX(5), S.SetPivotY(-695); },
       [](CView&, CView&, CView& S) { S.SetRotation(180); }},
      {"put into the row", [](CView&, CView& B, CView&) { B.SetY(-1400), Pages()->AppendChild(B); },
       [](CView& R, CView& B, CView&) { R.AppendChild(B); }},
      {"placed from the first row", [](CView&, CView&, CView&) {},
       [](CView& R, CView& B, CView&) {
         // The first row lies at 0 in the column, so with it as the anchor a box at 100 shows at
         // 100, though its parent row is at 1500.
         B.SetY(100), R.SetContentAnchor(R.GetParent()->GetFirstChild()), R.AppendChild(B);
       }},
      {"recoloured in a turned column",
       [](CView& R, CView&, CView& S) {
         // The column turns about (125, 805) on the screen, which takes the square from y
         // 1500..1510 to 100..110.
         S.SetColor(WHITE), R.GetParent()->SetPivotX(25), R.GetParent()->SetPivotY(805),
             R.GetParent()->SetRotation(180);
       },
       [](CView&, CView&, CView& S) { S.SetColor(RED); }},
  };
  for (const auto& Case : Cases) {
    CView* Column = AddView(Pages(), {100, 0, 200, 0});
    std::vector<CView*> Rows;
    for (INT32 Row = 0; Row < 40; ++Row) Rows.push_back(AddView(Column, {0, Row * 50, 100, Row * 50 + 50}));
    // Row 30 starts at 30 * 50 = 1500, so a box at -1400 in it shows at 100, and x is 100 + 20 =
    // 120. The cases reach this same rectangle by different routes.
    CView* Box = AddView(Rows[30], {20, 0, 30, 10});
    CView* Square = AddSquare(Box, {0, 0, 10, 10}, RED)->GetView();
    Case.Arrange(*Rows[30], *Box, *Square);
    Settle();
    Case.Change(*Rows[30], *Box, *Square);
    Settle();
    EXPECT_EQ(InkBounds({0, 0, 300, 300}), (Rect{120, 100, 130, 110})) << Case.Name;
    EXPECT_EQ(Host::ColorAt(122, 102), 0xFF0000u) << Case.Name;
    Column->RemoveFromParent();
    Settle();
  }
}

// Each step scrolls a long column and gives every row a new colour, also the rows out of sight.
TEST_F(Compositor, AColumnThatScrollsToAndFroShowsEachRowInSightInItsLatestColour) {
  // Each pair of row and step has its own colour, so one left over from another step or row is
  // noticed. The largest red, for row 39 in step 6, is 251 and doesn't run over into the alpha.
  const auto ColorOf = [](INT32 Row, INT32 Step) { return 0xFF000000 | (0x203040 + Row * 0x030507 + Step * 0x110000); };
  CView* Column = AddView(Pages(), {0, 0, 100, 0});
  std::vector<CView*> Squares;
  for (INT32 Row = 0; Row < 40; ++Row) {
    Squares.push_back(AddSquare(AddView(Column, {0, Row * 30, 100, Row * 30 + 30}), {10, 10, 20, 20})->GetView());
  }
  const INT32 Scrolls[] = {-300, -900, -150, 0, -432, -1100, -20};
  for (INT32 Step = 0; Step < INT32(std::size(Scrolls)); ++Step) {
    Column->SetY(Scrolls[Step]);
    for (INT32 Row = 0; Row < 40; ++Row) Squares[Row]->SetColor(ColorOf(Row, Step));
    Settle();
    for (INT32 Row = 0; Row < 40; ++Row) {
      const INT32 Top = Scrolls[Step] + Row * 30 + 10;
      if (Top + 10 <= 0 || Top >= 768) continue;
      EXPECT_EQ(Host::ColorAt(15, std::max(Top, 0)), ColorOf(Row, Step) & 0xFFFFFF)
          << "row " << Row << ", step " << Step;
    }
  }
}

// The first row in sight of a long column goes, or is hidden, or leaves for far below; then each row in sight gets a
// new colour.
TEST_F(Compositor, RowsRecolouredAfterTheFirstRowInSightLeftShowTheirColours) {
  const struct {
    const char* Name;
    void (*Change)(CView& First);
  } Cases[] = {
      {"removed", [](CView& F) { F.RemoveFromParent(); }},
      {"hidden", [](CView& F) { F.SetVisible(false); }},
      {"moved far below", [](CView& F) { F.SetY(5000); }},
  };
  for (const auto& Case : Cases) {
    // Row 10 lies at 300 - 305 = -5 and is the first in sight; row 9 ends at -5. The column has no
    // height, so its rows lie outside it.
    CView* Column = AddView(Pages(), {0, -305, 100, -305});
    std::vector<Square*> Squares;
    for (INT32 Row = 0; Row < 40; ++Row) {
      Squares.push_back(AddSquare(AddView(Column, {0, Row * 30, 100, Row * 30 + 30}), {10, 10, 20, 20}, RED));
    }
    Settle();
    Case.Change(*Squares[10]->GetView()->GetParent());
    Settle();
    for (INT32 Row = 11; Row < 40; ++Row) Squares[Row]->GetView()->SetColor(WHITE);
    Settle();
    // Row 35 is probed at 35 * 30 - 305 + 15 = 760, still on the screen; row 36 would be probed at
    // 790, below it. The place of row 10 stays empty, as the rows don't close up.
    for (INT32 Row = 11; Row < 36; ++Row) {
      EXPECT_EQ(Host::ColorAt(15, Row * 30 - 305 + 15), 0xFFFFFFu) << Case.Name << ", row " << Row;
    }
    EXPECT_TRUE(ScreenIsUpToDate()) << Case.Name;
    Column->RemoveFromParent();
    Settle();
  }
}

TEST_F(Compositor, ASavedScreenComesBack) {
  AddView(Pages(), {0, 0, 1024, 768}, RED);
  Settle();
  CDisplay::Instance().SaveScreen();
  // Wipes the frame buffer behind the compositor's back, so the red can only return through the
  // restore.
  std::ranges::fill(Host::FrameBuffer(), EFI_GRAPHICS_OUTPUT_BLT_PIXEL{});
  CDisplay::Instance().RestoreScreen();
  EXPECT_TRUE(ScreenIsUpToDate());
}

TEST(BoxBlur, AveragesTwentyOnePixelsAndRepeatsTheEdges) {
  // The bitmap is smaller than the blur's reach both ways, so the result depends on the repeated
  // edge pixels. An even colour must stay as it is, while alpha becomes 255.
  Bitmap Tiny = Bitmap::Create(5, 3);
  std::ranges::fill(Tiny.Pixels(), 0x80402010);
  BoxBlur(Tiny);
  EXPECT_THAT(Tiny.Pixels(), testing::Each(0xFF402010));

  Bitmap Line = Bitmap::Create(41, 1);
  // One pixel of 210 spread over 21 gives 10 for each pixel up to 10 away, from 20 - 10 to 20 +
  // 10. In the other direction the single row is averaged with copies of itself and doesn't
  // change.
  Line.Row(0)[20] = MakeArgb(255, 210, 0, 0);
  BoxBlur(Line);
  for (INT32 X = 0; X < 41; ++X) EXPECT_EQ(RedOf(Line.Row(0)[X]), X >= 10 && X <= 30 ? 10 : 0) << X;
}

}  // namespace
