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

// Setup writes its language at each choice and each save, in any order of the board's languages. Whether the firmware
// has that language or lacks it, its own two variables go on naming its own language, as at power-on.
TEST(VariableOverlay, LeavesTheFirmwaresTwoLanguagesNamingItsOwnWhicheverSetupChooses) {
  // As the firmware has them at power-on.
  PutText(u"PlatformLangCodes", "en;fr;en-US;fr-FR");
  PutText(u"LangCodes", "engfraengfra");
  PutText(u"PlatformLang", "en");
  PutText(u"Lang", "eng");
  ASSERT_EQ(Board::InstallVariableOverlay(), EFI_SUCCESS);
  ASSERT_EQ(Board::SeedVariables(), EFI_SUCCESS);

  for (const char* Chosen :
       {"fr-FR", "zh-Hant", "zh-Hans", "fr-FR", "ja-JP", "de-DE", "es-ES", "ru-RU", "ko-KR", "en-US"}) {
    SCOPED_TRACE(Chosen);
    ASSERT_EQ(WriteNvramVariable(u"PlatformLang", EFI_GLOBAL_VARIABLE, VARIABLE_NV_BS_RT,
                                 BytesAt(Chosen, strlen(Chosen) + 1)),
              EFI_SUCCESS);
    EXPECT_STREQ(ReadNvramText(u"PlatformLang", EFI_GLOBAL_VARIABLE).Get(), Chosen);
    EXPECT_EQ(StoredText(u"Lang"), "eng");
    EXPECT_EQ(StoredText(u"PlatformLang"), "en");
  }
}

}  // namespace
