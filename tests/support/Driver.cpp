#include "tests/support/Driver.h"

#include "board/Board.h"
#include "platform/runtime/Entry.h"
#include "tests/host/Images.h"
#include "tests/host/Paths.h"
#include "tests/host/Volumes.h"

namespace Host {
namespace {

EFI_STATUS EnterDriver(EFI_HANDLE Image) {
  RecordSystemTable(Image, gST);
  return ImageEntry(Image, gST);
}

// Packed like TovuSetup.fv, but with the file of the host program "driver" in place of the PE image.
Bytes DriverVolume() {
  ProgramFile({.Name = "driver",
               .Entry = EnterDriver,
               .IsDriver = true,
               .PackageList = ReadHostFile(TOVU_BUILD_DIR "/resources/Strings.hii")});
  return ReadHostFile(TOVU_BUILD_DIR "/tests/HostSetup.fv");
}

}  // namespace

EFI_HANDLE MountDriverVolume() {
  static const EFI_HANDLE Volume = AddVolume(DriverVolume());
  return Volume;
}

EFI_HANDLE LoadDriver() {
  static EFI_HANDLE Image;
  if (Image) return Image;
  const Bytes Path = VolumeFilePath(MountDriverVolume(), DRIVER_FILE);
  if (EFI_ERROR(gBS->LoadImage(false, gImageHandle, AsPath(Path), nullptr, 0, &Image)))
    ReportFailure("The driver cannot be loaded from its volume");
  RecordSystemTable(Image, gST);
  return Image;
}

EFI_STATUS StartDriver() { return gBS->StartImage(LoadDriver(), nullptr, nullptr); }

void InstallBoard() {
  MountDriverVolume();
  Board::InstallServices();
}

void StartBoard() {
  Start([Volume = DriverVolume()] { Board::Run(Volume); });
}

}  // namespace Host
