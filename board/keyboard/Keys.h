// The keys of the on-screen keyboard: where they lie, and how they look.
#pragma once

#include "platform/base/Vector.h"
#include "platform/canvas/Bitmap.h"
#include "platform/canvas/Typeface.h"
#include "platform/services/OnScreenKeyboard.h"

namespace Board {

// These two type nothing, and stand in a key's place of a character.
constexpr CHAR16 KEY_SHIFT = u'\x0E', KEY_CAPS_LOCK = u'\x0F';

struct Key {
  CHAR16 Plain, Shifted;
  Rect Place;  // in the keyboard's picture
};

enum class KeyLook : UINT8 { Resting, Hovered, Down };

class Keys {
 public:
  // Makes the keys of a mode other than off, and a blank picture, for a screen of that height. Without memory there are
  // none.
  void Arrange(KEYBOARD_MODE Mode, UINT32 ScreenHeight);
  void Clear();

  std::span<const Key> All() const { return List.Span(); }
  // Null between the keys.
  const Key* At(INT32 X, INT32 Y) const;
  // Legend is what the key would type now.
  void Draw(const Key& Drawn, CHAR16 Legend, KeyLook Look);

  Bitmap Picture;

 private:
  INT32 Scaled(INT32 Length) const;

  Vector<Key> List;
  Typeface Font;
  float Scale = 1;
};

}  // namespace Board
