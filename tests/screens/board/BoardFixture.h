// The driver on the reference board, with its settings loaded as they are when setup starts.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/board/BoardSetup.h"
#include "platform/base/Protocol.h"
#include "platform/base/Text.h"
#include "tests/support/Driver.h"

class BoardFixture : public testing::Test {
 protected:
  void SetUp() override {
    Host::InstallBoard();
    ASSERT_EQ(Host::StartDriver(), EFI_SUCCESS);
    ASSERT_EQ(LoadSetupValues(), EFI_SUCCESS);
  }

  template <class Protocol>
  static void Withdraw(const EFI_GUID& Guid = Protocol::Guid) {
    for (const EFI_HANDLE Handle : HandlesWith(Guid))
      UninstallProtocol(Handle, ProtocolOn<Protocol>(Handle, Guid), Guid);
  }

  // The colour escapes read as <37>, <42> and so on.
  static std::string Readable(const PoolString& Text) {
    std::string Result;
    for (TextView Rest = ViewOf(Text); !Rest.empty();) {
      const bool IsEscape = Rest.starts_with(u"\x1B[;");
      if (IsEscape)
        Result += {'<', static_cast<char>(Rest[3]), static_cast<char>(Rest[4]), '>'};
      else
        Result += Rest[0] == u'°' ? '\'' : static_cast<char>(Rest[0]);
      Rest.remove_prefix(IsEscape ? 7 : 1);
    }
    return Result;
  }
};
