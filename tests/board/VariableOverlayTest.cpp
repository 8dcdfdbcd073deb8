#include <gtest/gtest.h>

#include "board/Services.h"
#include "platform/base/Nvram.h"
#include "tests/host/Variables.h"

namespace {

std::string StoredText(const CHAR16* Name) {
  const Host::Bytes Data = Host::VariableBytes(Name, EFI_GLOBAL_VARIABLE);
  return {Data.begin(), std::find(Data.begin(), Data.end(), 0)};
}

void PutText(const CHAR16* Name, const std::string& Text) {
  Host::PutVariable(Name, EFI_GLOBAL_VARIABLE, BytesAt(Text.c_str(), Text.size() + 1));
}

// Setup writes its language at each choice and each save, in any order of the board's languages. Those that the
// firmware lacks must not leave "Lang" naming another, as the one chosen before, or no language at all.
TEST(VariableOverlay, LeavesTheFirmwaresLanguageACodeOfItsOwnWhicheverSetupChooses) {
  // As the firmware has them at power-on.
  PutText(u"PlatformLangCodes", "en;fr;en-US;fr-FR");
  PutText(u"LangCodes", "engfraengfra");
  PutText(u"PlatformLang", "en");
  PutText(u"Lang", "eng");
  ASSERT_EQ(Board::InstallVariableOverlay(), EFI_SUCCESS);
  ASSERT_EQ(Board::SeedVariables(), EFI_SUCCESS);

  const struct {
    const char* Chosen;
    const char* Lang;
  } Rows[] = {{"fr-FR", "fra"}, {"zh-Hant", "eng"}, {"zh-Hans", "eng"}, {"fr-FR", "fra"}, {"ja-JP", "eng"},
              {"de-DE", "eng"}, {"es-ES", "eng"},   {"ru-RU", "eng"},   {"ko-KR", "eng"}, {"en-US", "eng"}};
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Chosen);
    ASSERT_EQ(WriteNvramVariable(u"PlatformLang", EFI_GLOBAL_VARIABLE, VARIABLE_NV_BS_RT,
                                 BytesAt(Row.Chosen, strlen(Row.Chosen) + 1)),
              EFI_SUCCESS);
    EXPECT_STREQ(ReadNvramText(u"PlatformLang", EFI_GLOBAL_VARIABLE).Get(), Row.Chosen);
    EXPECT_EQ(StoredText(u"Lang"), Row.Lang);
    EXPECT_EQ(StoredText(u"PlatformLang"), "en");
  }
}

}  // namespace
