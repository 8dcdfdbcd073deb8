// Whatever ops a form set holds, parsing it and using every control ends and stays within its memory.
#include "engine/setup/Languages.h"
#include "engine/variables/Variables.h"
#include "forms/browser/Callbacks.h"
#include "forms/conditions/Conditions.h"
#include "forms/conditions/SpecialControls.h"
#include "forms/parser/DynamicPages.h"
#include "forms/values/ControlDefaults.h"
#include "forms/values/Question.h"
#include "forms/values/Submit.h"
#include "forms/values/Values.h"
#include "tests/host/Machine.h"
#include "tests/support/Driver.h"
#include "tests/support/FormDriver.h"

namespace {

Host::FormDriver& StartDrivers() {
  Host::StartDriver();
  InitializeLanguageTable();
  static Host::FormDriver Driver;
  Driver.Publish({});
  return Driver;
}

void Use(const CONTROL_DESCRIPTOR& Control) {
  CONTROL_OPTIONS Options;
  GetControlOptions(Control, Options);
  EvaluateControlCondition(MakeItemControl(Control, 0));
  GetQuestionStep(Control);
  EvaluateDefaultExpression(Control);
  ReloadControlValue(Control);
  InvokeControlCallback(Control, EFI_BROWSER_ACTION_CHANGING);
}

}  // namespace

// The input is the body of the form package.
extern "C" int LLVMFuzzerTestOneInput(const UINT8* Data, UINTN Size) {
  Host::RunFor(Host::Milliseconds(1));  // or the reads of all inputs add up to what looks like one endless wait
  static Host::FormDriver& Driver = StartDrivers();
  EFI_HII_PACKAGE_HEADER Header{};
  Header.Length = sizeof(Header) + Size;
  Header.Type = EFI_HII_PACKAGE_FORMS;
  Host::Bytes Package = Host::ToBytes(BytesOf(Header));
  Package.insert(Package.end(), Data, Data + Size);
  const Host::Bytes List =
      Host::MakePackageList({}, {Package, Host::StringPackage("en-US", {{1, u"English"}, {2, u"0x1,a"}})});

  Host::UpdatePackageList(Driver.Handle, List);
  LoadSetupValues();
  // Once more, the way it goes while setup runs.
  Host::UpdatePackageList(Driver.Handle, List);
  ProcessPendingFormChanges();

  ForEachLiveControl(Use);
  for (const PAGE_DESCRIPTOR& Page : gPageList) {
    if (!Page.Controls.Empty()) ApplyDefaultStoreToPage(Page.Controls[0], 0);
    DiscardPage(Page.PageNumber);
  }
  return 0;
}
