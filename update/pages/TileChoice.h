// A row of large buttons with pictures: the first press of one chooses it, the second confirms.
#pragma once

#include "screens/Theme.h"
#include "screens/tree/SetupTree.h"

class TileChoice {
 public:
  // Add At and Width to the tile, and Image to its child.
  static constexpr auto Tile = Join(Theme::RowButton, Font(Theme::BodySize), With(Attribute::TextX, 92), Height(120));
  static constexpr auto Picture = Join(At(20, 32), Size(56, 56));

  // True when that confirms the choice.
  bool Press(SetupTreeNode* Pressed) {
    if (Pressed == ChosenTile) return true;
    if (ChosenTile) ChosenTile->AddLayout(TextColors(Always(Theme::Text)));
    Pressed->AddLayout(TextColors(Always(Theme::Accent)));
    ChosenTile = Pressed;
    return false;
  }

  // 0 before the first press. The choice goes with its dialog.
  NODE_ID Chosen() const { return ChosenTile ? ChosenTile->NodeId : 0; }

 private:
  Weak<SetupTreeNode> ChosenTile;
};
