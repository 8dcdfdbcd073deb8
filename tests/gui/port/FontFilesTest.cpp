/*
 * Checks that the fonts of the driver volume can draw the texts of the setup, and which faces step
 * in when files are missing. Fonts are loaded after the volume is mounted and looked up by GUID.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <codecvt>
#include <filesystem>
#include <locale>
#include <set>

#include "gui/port/FontFiles.h"
#include "tests/host/Volumes.h"
#include "tests/support/Driver.h"

namespace {

constexpr INT32 SIZE = 16;

// A missing character gets the same shape as 0xFFFF, which is no character in Unicode. The
// coverages are compared in place, so the first glyph must stay valid while the second is fetched.
bool CanDraw(Typeface& Face, char32_t Character) {
  const auto Shape = [&](char32_t Of) {
    const Glyph& Found = Face.GetGlyph(Of, SIZE);
    return std::span{Found.Coverage, Found.Coverage + Found.Width * Found.Height};
  };
  constexpr char32_t NotACharacter = 0xFFFF;
  return !std::ranges::equal(Shape(Character), Shape(NotACharacter));
}

TEST(FontFiles, EveryFaceDrawsEveryCharacterOfTheStrings) {
  Host::MountDriverVolume();
  LoadFontFiles();
  std::wstring_convert<std::codecvt_utf8<char32_t>, char32_t> Utf8;
  std::u32string Text = U"繁體中文简体日本語한국어Русский";
  for (const auto& Entry : std::filesystem::recursive_directory_iterator{TOVU_SOURCE_DIR "/resources"}) {
    if (Entry.path().extension() != ".strings") continue;
    const Host::Bytes File = Host::ReadHostFile(Entry.path());
    // Whole files are added, keys and punctuation included. Bytes that are not UTF-8 throw and
    // fail the test.
    Text += Utf8.from_bytes(std::string{File.begin(), File.end()});
  }
  for (const EFI_GUID& Font : {FONT_REGULAR, FONT_BOLD, FONT_LIGHT}) {
    for (const char32_t Character : std::set(Text.begin(), Text.end())) {
      EXPECT_TRUE(CanDraw(FindTypeface(&Font), Character)) << Utf8.to_bytes(Character);
    }
  }
}

TEST(FontFiles, MissingFilesFallBackOnTheFirstAndThenOnTheBuiltInFace) {
  Host::MountDriverVolume();
  // The section has to go before loading, so that no bold face is found.
  Host::RemoveVolumeSections(FONT_BOLD);
  LoadFontFiles();
  EXPECT_EQ(&FindTypeface(&FONT_BOLD), &FindTypeface(&FONT_REGULAR));
  EXPECT_NE(&FindTypeface(&FONT_LIGHT), &FindTypeface(nullptr));

  // Without the files the built-in face is left, which has Cyrillic but no Chinese.
  ReleaseFontFiles();
  EXPECT_TRUE(CanDraw(FindTypeface(&FONT_LIGHT), U'Ж'));
  EXPECT_FALSE(CanDraw(FindTypeface(&FONT_LIGHT), U'中'));
}

}  // namespace
