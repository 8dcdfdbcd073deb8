#include <gtest/gtest.h>

#include "engine/lib/Glyphs.h"
#include "engine/lib/HiiString.h"
#include "engine/setup/Languages.h"
#include "forms/values/Question.h"
#include "platform/base/Text.h"
#include "tests/host/HiiDatabase.h"
#include "tests/host/Memory.h"

namespace {

constexpr EFI_STRING_ID NAME = 1, TEXT = 2, ENGLISH_ONLY = 3;

// Each language's name and its one text are its own code.
EFI_HII_HANDLE AddPackage(const std::vector<std::string>& Codes, const std::u16string& EnglishOnly = u"untranslated") {
  static UINT32 Serial;
  std::vector<Host::Bytes> Packages;
  for (const std::string& Code : Codes) {
    const std::u16string Wide{Code.begin(), Code.end()};
    Host::StringTable Strings{{NAME, Wide}, {TEXT, Wide}};
    if (Code == "en-US") Strings[ENGLISH_ONLY] = EnglishOnly;
    Packages.push_back(Host::StringPackage(Code, Strings));
  }
  return Host::AddPackageList(Host::MakePackageList({++Serial}, Packages));
}

// Without a terminator, as an operating system may store it.
void PutText(const CHAR16* Variable, const std::string& Text) {
  Host::PutVariable(Variable, EFI_GLOBAL_VARIABLE, BytesAt(Text.data(), Text.size()));
}

TEST(HiiString, ComesInTheBestLanguageOfThePackage) {
  const std::tuple<std::string, std::vector<std::string>, TextView> Cases[] = {
      {"fr-FR", {"en-US", "fr-FR"}, u"fr-FR"},
      {"fr-CA", {"en-US", "fr-FR"}, u"fr-FR"},
      {"zh-Hant", {"zh-Hant", "zh-Hans"}, u"zh-Hant"},
      {"zh-TW", {"zh-Hant", "zh-Hans"}, u"zh-Hans"},
      {"de-DE", {"zh-Hans", "en-US"}, u"en-US"},
      {"de-DE", {"ru-RU", "ja-JP"}, u"ru-RU"},
      {"", {"fr-FR", "en-US"}, u"en-US"},
      {std::string(500, 'x'), {"fr-FR", "en-US"}, u"en-US"},
  };
  for (const auto& [Platform, Supported, Expected] : Cases) {
    PutText(u"PlatformLang", Platform);
    CHAR16 Text[16] = {};
    UINTN Size = sizeof Text;
    EXPECT_EQ(ReadHiiString(AddPackage(Supported), TEXT, &Size, Text), EFI_SUCCESS);
    EXPECT_EQ(ViewOf(Text), Expected) << Platform;
  }
}

TEST(HiiString, FollowsTheSetupLanguageAndFallsBackToEnglish) {
  PutText(u"PlatformLang", "fr-FR");
  const std::u16string Long(1000, u'x');
  gHiiHandle = AddPackage({"en-US", "fr-FR", "ja-JP"}, Long);
  EXPECT_EQ(ViewOf(GetHiiString(reinterpret_cast<EFI_HII_HANDLE>(OWN_HII_HANDLE), TEXT)), u"fr-FR");
  EXPECT_EQ(ViewOf(GetHiiString(gHiiHandle, TEXT, u"ja-JP")), u"ja-JP");
  EXPECT_EQ(ViewOf(GetHiiString(ENGLISH_ONLY)), Long);
  EXPECT_FALSE(GetHiiString(99));
  EXPECT_FALSE(GetHiiString(nullptr, TEXT));
  SetHiiStringLanguage("ja-JP");
  EXPECT_EQ(ViewOf(GetHiiString(TEXT)), u"ja-JP");
}

TEST(HiiString, AnAddedStringHasOneIdInEveryLanguageThatThePackageHas) {
  gHiiHandle = AddPackage({"en-US"});
  PutText(u"PlatformLangCodes", "en-US;ru-RU;fr-FR;de-DE");
  InitializeLanguageTable();
  const EFI_HII_HANDLE Package = AddPackage({"en-US", "fr", "de-DE"});
  for (const EFI_STRING_ID Id :
       {AddStringForAllLanguages(Package, u"new"), SetHiiStringAllLanguages(Package, 0, u"new"),
        SetHiiStringAllLanguages(Package, TEXT, u"new")}) {
    for (const char* Code : {"en-US", "fr", "de-DE"}) EXPECT_EQ(Host::HiiString(Package, Id, Code), u"new") << Code;
  }
  EXPECT_EQ(AddStringForAllLanguages(AddPackage({"ja-JP"}), u"new"), INVALID_STRING_ID);
  EXPECT_EQ(SetHiiStringAllLanguages(Package, TEXT, nullptr), TEXT);
}

TEST(Glyphs, MeasuresInColumns) {
  const EFI_HII_HANDLE Package = AddPackage({"en-US"}, u"ab\r\n日本語\r\nabcd");
  EXPECT_EQ(GetStringWidth(u"AB"), 38u);
  EXPECT_EQ(GetHiiStringMaxLineColumns(Package, ENGLISH_ONLY), 6u);
  EXPECT_EQ(GetHiiStringColumns(Package, 99), 0u);
  EXPECT_EQ(GetFittingCharCount(u"a日本", 4), 2u);

  const UINTN Requests = Host::PoolUsage().Requests;
  EXPECT_EQ(GetStringColumns(u"日a"), 3u);
  EXPECT_EQ(Host::PoolUsage().Requests, Requests) << "the font is asked once for each character";
}

TEST(Languages, TheTableFollowsThePlatformsVariables) {
  gHiiHandle = AddPackage({"en-US", "fr-FR", "de-DE", "ja-JP"});
  const std::tuple<std::string, std::string, std::u16string> Cases[] = {
      {"", "", u"en-US "},
      {"", "de-DE", u"de-DE "},
      {";", "de-DE", u"de-DE "},
      {"en-US;fr-FR;;ja-JP;", "de-DE", u"en-US fr-FR ja-JP "},
  };
  for (const auto& [Codes, Current, Expected] : Cases) {
    PutText(u"PlatformLangCodes", Codes);
    PutText(u"PlatformLang", Current);
    InitializeLanguageTable();
    std::u16string Names;
    for (const LANGUAGE_ENTRY& Entry : Languages()) Names.append(ViewOf(Entry.LanguageName)).push_back(u' ');
    EXPECT_EQ(Names, Expected);
  }
}

TEST(Languages, TheQuestionOffersTheTableAndKeepsItsTexts) {
  gHiiHandle = AddPackage({"en-US", "fr-FR"});
  PutText(u"PlatformLangCodes", "en-US;fr-FR");
  InitializeLanguageTable();
  CONTROL_DESCRIPTOR Question{.HiiHandle = AddPackage({"en-US"}, u"Language"),
                              .ControlType = CONTROL_TYPE_POPUP_SEL,
                              .Prompt = ENGLISH_ONLY,
                              .Help = 99};
  CONTROL_DESCRIPTOR Again = Question;
  ASSERT_EQ(BuildLanguageOptions(Question), EFI_SUCCESS);
  ASSERT_EQ(BuildLanguageOptions(Again), EFI_SUCCESS);
  EXPECT_EQ(Again.Prompt, Question.Prompt) << "each build adds strings";

  CONTROL_OPTIONS Offered;
  ASSERT_EQ(GetControlOptions(Question, Offered), EFI_SUCCESS);
  ASSERT_EQ(Offered.Options.Size(), 2u);
  EXPECT_EQ(Offered.Options[1].Value, 1u);
  EXPECT_EQ(Host::HiiString(Offered.HiiHandle, Offered.Options[0].Token, "fr-FR"), u"en-US");
  EXPECT_EQ(ViewOf(GetHiiString(Question.HiiHandle, Question.Prompt)), u"Language");
  EXPECT_FALSE(GetHiiString(Question.HiiHandle, Question.Help));
}

}  // namespace
