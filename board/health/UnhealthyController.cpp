// A simulated add-in controller with its driver, on one handle. The digits of the machine's option
// "unhealthy-controller" are the health states that it goes through: each remedy leads to the next, and the last to
// health.

#include "board/Services.h"
#include "board/forms/FormSet.h"
#include "board/machine/Log.h"
#include "board/machine/Options.h"
#include "board/strings/Common.h"
#include "board/strings/Health.h"
#include "platform/base/DevicePath.h"
#include "platform/base/Protocol.h"
#include "platform/uefi/ComponentName.h"
#include "platform/uefi/DriverModel.h"

namespace Board {
namespace {

constexpr EFI_GUID CONTROLLER_GUID = "B1E6942D-73A8-4C05-8D9B-E40F52C6A371"_guid;
constexpr EFI_FORM_ID FORM_CONFIGURATION = 1;
constexpr EFI_QUESTION_ID QUESTION_CONFIGURE = 1;
constexpr UINT32 DRIVER_VERSION = 0x10;

VendorPath gPath{CONTROLLER_GUID};
EFI_HANDLE gHandle;
EFI_HII_HANDLE gPackages;
ByteBuffer gAilments;

EFI_DRIVER_HEALTH_STATUS CurrentStatus() {
  return gAilments.Empty() ? EfiDriverHealthStatusHealthy : static_cast<EFI_DRIVER_HEALTH_STATUS>(gAilments[0] - '0');
}

EFI_STATUS Remedy(EFI_DRIVER_HEALTH_STATUS Ailment, const char* Done) {
  if (CurrentStatus() != Ailment) return EFI_NOT_READY;
  gAilments.RemoveAt(0);
  Log("controller ", Done);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetHealthStatus(EFI_DRIVER_HEALTH_PROTOCOL*, EFI_HANDLE Controller, EFI_HANDLE Child,
                                  EFI_DRIVER_HEALTH_STATUS* Status, EFI_DRIVER_HEALTH_HII_MESSAGE** Messages,
                                  EFI_HII_HANDLE* Form) {
  if ((Controller && Controller != gHandle) || Child) return EFI_UNSUPPORTED;
  *Status = CurrentStatus();
  if (Form) *Form = *Status == EfiDriverHealthStatusConfigurationRequired ? gPackages : nullptr;
  if (!Messages) return EFI_SUCCESS;
  *Messages = AllocArray<EFI_DRIVER_HEALTH_HII_MESSAGE>(2).Release();
  if (*Messages) **Messages = {gPackages, gAilments.Empty() ? STR_CONTROLLER_WORKS : STR_CONTROLLER_AILS};
  return EFI_SUCCESS;
}

EFI_DRIVER_HEALTH_PROTOCOL gHealth{
    .GetHealthStatus = GetHealthStatus,
    .Repair = [](EFI_DRIVER_HEALTH_PROTOCOL*, EFI_HANDLE, EFI_HANDLE, void*)
                  EFIAPI { return Remedy(EfiDriverHealthStatusRepairRequired, "repaired"); },
};

EFI_COMPONENT_NAME2_PROTOCOL gNames{
    .GetDriverName =
        [](EFI_COMPONENT_NAME2_PROTOCOL*, const CHAR8*, const CHAR16** Name) EFIAPI {
          *Name = u"Simulated Storage Driver";
          return EFI_SUCCESS;
        },
    .GetControllerName =
        [](EFI_COMPONENT_NAME2_PROTOCOL*, EFI_HANDLE, EFI_HANDLE, const CHAR8*, const CHAR16** Name) EFIAPI {
          *Name = u"Simulated Storage Controller";
          return EFI_SUCCESS;
        },
    .SupportedLanguages = "en-US",
};

EFI_STATUS TakeController() {
  void* Path;
  return gBS->OpenProtocol(gHandle, &EFI_DEVICE_PATH_PROTOCOL::Guid, &Path, gHandle, gHandle,
                           EFI_OPEN_PROTOCOL_BY_DRIVER);
}

EFI_DRIVER_BINDING_PROTOCOL gBinding{
    .Supported = [](EFI_DRIVER_BINDING_PROTOCOL*, EFI_HANDLE Controller, EFI_DEVICE_PATH_PROTOCOL*)
                     EFIAPI { return Controller == gHandle ? EFI_SUCCESS : EFI_UNSUPPORTED; },
    .Start =
        [](EFI_DRIVER_BINDING_PROTOCOL*, EFI_HANDLE, EFI_DEVICE_PATH_PROTOCOL*) EFIAPI {
          RETURN_IF_ERROR(TakeController());
          Remedy(EfiDriverHealthStatusReconnectRequired, "reconnected");
          return EFI_SUCCESS;
        },
    .Stop =
        [](EFI_DRIVER_BINDING_PROTOCOL*, EFI_HANDLE, UINTN, EFI_HANDLE*) EFIAPI {
          Log("controller disconnected");
          return gBS->CloseProtocol(gHandle, &EFI_DEVICE_PATH_PROTOCOL::Guid, gHandle, gHandle);
        },
    .Version = DRIVER_VERSION,
};

// The form stores nothing.
EFI_HII_CONFIG_ACCESS_PROTOCOL gConfigAccess{
    .ExtractConfig = [](const EFI_HII_CONFIG_ACCESS_PROTOCOL*, const CHAR16*, EFI_STRING*, EFI_STRING*)
                         EFIAPI { return EFI_NOT_FOUND; },
    .RouteConfig = [](const EFI_HII_CONFIG_ACCESS_PROTOCOL*, const CHAR16*, EFI_STRING*)
                       EFIAPI { return EFI_NOT_FOUND; },
    .Callback =
        [](const EFI_HII_CONFIG_ACCESS_PROTOCOL*, EFI_BROWSER_ACTION Action, EFI_QUESTION_ID, UINT8,
           EFI_IFR_TYPE_VALUE*, EFI_BROWSER_ACTION_REQUEST*) EFIAPI {
          if (Action == EFI_BROWSER_ACTION_CHANGED) Remedy(EfiDriverHealthStatusConfigurationRequired, "configured");
          return Action == EFI_BROWSER_ACTION_CHANGING || Action == EFI_BROWSER_ACTION_CHANGED ? EFI_SUCCESS
                                                                                               : EFI_UNSUPPORTED;
        },
};

Ifr::Ops ConfigurationForm() {
  using namespace Ifr;
  const QUESTION Configure{STR_CONFIGURE, STR_CONFIGURE_HELP, QUESTION_CONFIGURE, 0, 0, EFI_IFR_FLAG_CALLBACK};
  return FormSet({.Guid = EFI_HII_DRIVER_HEALTH_FORMSET_GUID,
                  .Title = STR_CONTROLLER_CONFIGURATION,
                  .Help = STR_NOTHING,
                  .ClassGuid = EFI_HII_DRIVER_HEALTH_FORMSET_GUID},
                 Form(FORM_CONFIGURATION, STR_CONTROLLER_CONFIGURATION, Action(Configure)));
}

}  // namespace

EFI_STATUS InstallUnhealthyController() {
  gAilments = ReadOption("unhealthy-controller").value_or(ByteBuffer{});
  gAilments.RemoveIf([](UINT8 Digit) { return Digit <= '0' || Digit > '0' + EfiDriverHealthStatusRebootRequired; });

  RETURN_IF_ERROR(InstallProtocol(gHandle, &gPath.Vendor.Header));
  gBinding.ImageHandle = gImageHandle;
  gBinding.DriverBindingHandle = gHandle;
  RETURN_IF_ERROR(InstallProtocol(gHandle, &gBinding));
  RETURN_IF_ERROR(InstallProtocol(gHandle, &gNames));
  RETURN_IF_ERROR(InstallProtocol(gHandle, &gHealth));
  RETURN_IF_ERROR(InstallProtocol(gHandle, &gConfigAccess));
  RETURN_IF_ERROR(TakeController());
  return PublishFormSet(CONTROLLER_GUID, ConfigurationForm(), gHandle, gPackages);
}

}  // namespace Board
