// The options of a question as a scrolling list of rows, with a highlight that the keys move.
#pragma once

#include "gui/widgets/lists/ListItem.h"

class CScrollBar;

// Choosing a row reports its index.
class CListBox : public CSetupItemWidget {
 public:
  CListBox();

  void ApplyAttributes(AttributeList List) override;
  // Takes the property if it is one of the colours of the list and its rows.
  void ApplyListColor(const LayoutProperty& Property);
  void SetQuestionData(Ref<CQuestionData> Data) override;
  void SetValue(TypedValue NewValue) override;
  CView* GetFocusTarget() override { return ListView; }

  // Null when there is no such row.
  CListItemBase* GetRow(INT32 Index) const;
  // Puts the highlight on the row that is the value, and that row in sight.
  void ShowSelection();

  bool HandleKey(ORV_ACTION Action) override;
  void OnClick(const PointerEvent& /*Event*/) override {}
  void OnClickOutside(const PointerEvent& Event) override;
  void OnFocusGained() override;
  void OnFocusLost() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  bool Build() override;

 private:
  // Between the edge of the view and the rows.
  static constexpr INT32 BORDER = 4;

  void BuildRows();
  void FillRow(CListItemBase& Row, INT32 Index);
  void StyleRow(CListItemBase& Row) const;
  bool FitRowsBesideThumb();
  void FitViewToRows();
  INT32 GetRowsPerPage() const;

  void Highlight(INT32 Index);
  void MoveTo(INT32 Index);
  void Reveal(INT32 Index);
  void FinishScrolling();
  std::optional<ScrollEdge> GetCrossedEdge(INT32 Index) const;
  void TurnPage(ScrollEdge Towards);
  void ChooseNeighbour(INT32 Step);
  void Choose(UINT32 Index);
  void ReportCancelled();

  CScrollBar* ScrollBar = nullptr;
  CView* ListView = nullptr;  // holds the rows
  Weak<CListItemBase> HighlightedRow;
  INT32 RowCount = 0;
  INT32 SelectedIndex = 0, CurrentRow = 0;  // they differ while the user browses
  PerLook<Argb> RowTextColors, RowBackgrounds;
  std::optional<INT32> GivenHeight;
  bool FitList = true;  // the height follows the rows of one page
  bool ReportClickOutside = false;
  UINTN RowLines = 0;  // of each row's text, as a label's MaxLines
};
