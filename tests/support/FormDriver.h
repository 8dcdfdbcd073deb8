// A driver that publishes one form set, keeps its buffer and name/value stores, and records its callbacks.
//
//   Host::FormDriver Driver;
//   Driver.Publish(Ifr::Form(1, Driver.Text(u"Fans"), {Ifr::CheckBox(Driver.Question(1, 0))}));
#pragma once

#include <functional>

#include "platform/ifr/IfrBuilder.h"
#include "platform/uefi/Hii.h"
#include "tests/host/HiiDatabase.h"

namespace Host {

class FormDriver : EFI_HII_CONFIG_ACCESS_PROTOCOL {
 public:
  // Publish declares a buffer store named "Data" with this id and the size of Data.
  static constexpr EFI_VARSTORE_ID DataStore = 1;

  struct CALL {
    EFI_BROWSER_ACTION Action;
    EFI_QUESTION_ID QuestionId;
    UINT8 Type;
    EFI_IFR_TYPE_VALUE& Value;
    EFI_BROWSER_ACTION_REQUEST& Request;
  };

  // Drivers with different numbers have different GUIDs and device paths.
  explicit FormDriver(UINT16 Number = 1);
  FormDriver(const FormDriver&) = delete;

  // A string of the package list, from the next Publish on.
  EFI_STRING_ID Text(const std::u16string& String);

  // A question at that offset of Data.
  static Ifr::QUESTION Question(EFI_QUESTION_ID Id, UINTN Offset, UINT8 Flags = 0) {
    return {.Id = Id, .VarStore = DataStore, .Offset = Offset, .Flags = Flags};
  }
  // The same, with its prompt.
  Ifr::QUESTION Question(const std::u16string& Prompt, EFI_QUESTION_ID Id, UINTN Offset, UINT8 Flags = 0) {
    Ifr::QUESTION Asked = Question(Id, Offset, Flags);
    Asked.Prompt = Text(Prompt);
    return Asked;
  }

  // As the driver's callback sets values through the browser, such as u"OFFSET=0&WIDTH=1&VALUE=01".
  static EFI_STATUS SetThroughBrowser(std::u16string Elements);

  // A later call replaces the package list's contents.
  void Publish(const Ifr::Ops& Forms);
  void Withdraw();

  Ifr::FORM_SET FormSet;
  EFI_HANDLE Device;
  EFI_HII_HANDLE Handle = nullptr;

  Bytes Data = Bytes(64);
  std::u16string LastRequest;  // of a read or a write, behind its header
  std::u16string LastWrite;    // behind its header
  UINTN WriteCount = 0;
  EFI_STATUS WriteStatus = EFI_SUCCESS;
  // Bytes of Data that a write takes with success and leaves as they were.
  std::vector<UINTN> Drops;
  // Called as a write is taken, after Drops: a driver may act on what it was given, as by making a boot option of it.
  std::function<void()> OnWrite = [] {};

  // When set, reads are answered with this behind the header, and writes only recorded.
  std::optional<std::u16string> Answer;
  // When set, Data is read and written only by this name, whatever the form calls it; asked for everything, the
  // driver names it so. A driver of the firmware keeps a store this way.
  std::optional<std::u16string> OwnName;

  std::function<EFI_STATUS(const CALL&)> OnCallback = [](const CALL&) { return EFI_UNSUPPORTED; };

 private:
  static FormDriver& Of(const EFI_HII_CONFIG_ACCESS_PROTOCOL* This);
  // Whether a request or configuration names Data as this driver does. A header by another name is kept for the
  // answer to a request for everything.
  bool NamesData(const std::u16string& Config);
  static EFI_STATUS EFIAPI Extract(const EFI_HII_CONFIG_ACCESS_PROTOCOL*, const CHAR16*, EFI_STRING*, EFI_STRING*);
  static EFI_STATUS EFIAPI Route(const EFI_HII_CONFIG_ACCESS_PROTOCOL*, const CHAR16*, EFI_STRING*);
  static EFI_STATUS EFIAPI Call(const EFI_HII_CONFIG_ACCESS_PROTOCOL*, EFI_BROWSER_ACTION, EFI_QUESTION_ID, UINT8,
                                EFI_IFR_TYPE_VALUE*, EFI_BROWSER_ACTION_REQUEST*);

  StringTable Strings{{1, u"English"}};
  std::u16string OwnHeader;
};

}  // namespace Host
