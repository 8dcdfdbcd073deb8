#include "tests/support/Post.h"

#include <gtest/gtest.h>

#include <array>

#include "BuildSettings.h"
#include "board/Services.h"
#include "platform/base/Event.h"
#include "platform/base/Text.h"
#include "tests/support/Driver.h"

namespace Host {
namespace {

void AppendEncoded(Bytes& Record, std::u16string_view Password) {
  for (UINTN Position = 1; Position <= SETUP_PASSWORD_LENGTH; ++Position) {
    const CHAR16 Plain = Position <= Password.size() ? ToUpperAscii(Password[Position - 1]) : 0;
    const UINT16 Stored = Password.empty() ? 0 : Plain ^ Position * TOVU_PASSWORD_CONSTANT;
    Record.insert(Record.end(), {UINT8(Stored), UINT8(Stored >> 8)});
  }
}

void EFIAPI Record(EFI_EVENT, void* Name) { Announcements().push_back(static_cast<const char*>(Name)); }

}  // namespace

void SetPasswordRecord(std::u16string_view User, std::u16string_view Admin, QUIET_BOOT_MODE QuietBoot) {
  Bytes Record;
  AppendEncoded(Record, User);
  AppendEncoded(Record, Admin);
  Record.push_back(QuietBoot);
  PutVariable(SETUP_PASSWORD_RECORD::Name, SETUP_PASSWORD_RECORD::Guid, Record, VARIABLE_NV_BS);
}

void StartDriverOnBoard() {
  InstallBoard();
  ASSERT_EQ(StartDriver(), EFI_SUCCESS);
}

void CompleteConsoles() { ASSERT_EQ(Board::InstallConsoleControl(), EFI_SUCCESS); }

void RecordAnnouncement(const EFI_GUID& Guid, const char* Name) {
  ScopedEvent Watch;
  void* Registration;
  // Above the priority of the notification in which the password prompt runs.
  ASSERT_EQ(Watch.Create(EVT_NOTIFY_SIGNAL, TPL_NOTIFY, Record, const_cast<char*>(Name)), EFI_SUCCESS);
  ASSERT_EQ(gBS->RegisterProtocolNotify(&Guid, Watch.Release(), &Registration), EFI_SUCCESS);
}

std::vector<std::string>& Announcements() {
  static std::vector<std::string> Names;
  return Names;
}

}  // namespace Host
