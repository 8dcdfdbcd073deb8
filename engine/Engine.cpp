#include "engine/Engine.h"

#include "engine/drives/DriveLocks.h"
#include "engine/hooks/Hooks.h"
#include "engine/lib/HiiString.h"
#include "engine/post/handshake/PostState.h"
#include "engine/post/logo/Bgrt.h"
#include "engine/post/screen/PostManager.h"
#include "engine/post/screen/PostScreen.h"
#include "engine/setup/SetupData.h"
#include "engine/text/TextScreen.h"
#include "engine/variables/Variables.h"
#include "forms/browser/FormBrowser.h"
#include "forms/parser/Parser.h"
#include "platform/base/Protocol.h"
#include "platform/runtime/Entry.h"

namespace {

EFI_HANDLE gPostManagerHandle;

// Without its strings the driver can still boot the machine, so a failure is not reported.
void RegisterStrings(EFI_HANDLE ImageHandle) {
  const auto Strings = ProtocolOn<EFI_HII_PACKAGE_LIST_PROTOCOL>(ImageHandle);
  if (!Strings || EFI_ERROR(gHiiDatabase->NewPackageList(gHiiDatabase, Strings, nullptr, &gHiiHandle))) {
    gHiiHandle = nullptr;
  }
}

void RemoveStrings() {
  if (gHiiHandle) gHiiDatabase->RemovePackageList(gHiiDatabase, std::exchange(gHiiHandle, nullptr));
}

EFI_STATUS LoadTables(EFI_HANDLE ImageHandle) {
  RETURN_IF_ERROR(AllocateScreenBuffers());
  RETURN_IF_ERROR(LoadSetupData(ImageHandle));
  RETURN_IF_ERROR(ParseSetupDataHeader());
  RETURN_IF_ERROR(LoadStaticTables());
  return LoadVariableCache();
}

EFI_STATUS InstallInterfaces() {
  RETURN_IF_ERROR(InstallProtocol(gPostManagerHandle, &PostManagerInterface));
  // The machine boots without these two.
  UninstallOtherFormBrowsers();
  InstallProtocol(gPostManagerHandle, &gFormBrowser2Protocol);
  InstallProtocol(gPostManagerHandle, &BootLogoInvalidateInterface);
  return EFI_SUCCESS;
}

void UninstallInterfaces() {
  if (!gPostManagerHandle) return;
  UninstallProtocol(gPostManagerHandle, &BootLogoInvalidateInterface);
  UninstallProtocol(gPostManagerHandle, &gFormBrowser2Protocol);
  UninstallProtocol(std::exchange(gPostManagerHandle, nullptr), &PostManagerInterface);
}

EFI_STATUS StartEngine(EFI_HANDLE ImageHandle) {
  RETURN_IF_ERROR(LoadTables(ImageHandle));
  InvokeHooks(ORV_HOOK_ENGINE_ENTRY);
  gPostStatus = POST_STATUS_STARTED;
  RETURN_IF_ERROR(InstallInterfaces());
  return RegisterConsoleNotifications();
}

}  // namespace

EFI_STATUS ImageEntry(EFI_HANDLE ImageHandle, EFI_SYSTEM_TABLE*) {
  RETURN_IF_ERROR(LocateHiiProtocols());
  RegisterStrings(ImageHandle);
  const EFI_STATUS Status = StartEngine(ImageHandle);
  if (!EFI_ERROR(Status)) return Status;

  // The firmware is about to unload the image, so nothing may go on pointing into it.
  UnregisterConsoleNotifications();
  UninstallInterfaces();
  UninstallDriveSecurityInterface();
  RemoveStrings();
  return FreeEngineResources(Status);
}
