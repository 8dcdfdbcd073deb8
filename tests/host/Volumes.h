// Firmware volumes on the host, of which there is one empty at power-on. The dispatcher of the DXE services works on
// these too.
#pragma once

#include <string>

#include "platform/uefi/FirmwareVolume.h"
#include "tests/host/Variables.h"

namespace Host {

// Publishes the files of a packed volume, whose sections must not be compressed. Gives the volume's handle.
EFI_HANDLE AddVolume(ByteView Image);

// Appends a section to a file in a volume that is searched before all others. Gives that volume's handle.
EFI_HANDLE AddVolumeSection(const EFI_GUID& File, ByteView Data, EFI_SECTION_TYPE Type = EFI_SECTION_RAW);

// Takes a file, or its sections of one type, out of every volume.
void RemoveVolumeSections(const EFI_GUID& File, EFI_SECTION_TYPE Type = EFI_SECTION_ALL);

// The device path by which the file is loaded.
Bytes VolumeFilePath(EFI_HANDLE Volume, const EFI_GUID& File);

// A file of the machine that runs the tests, such as TOVU_SOURCE_DIR "/tests/...". Fails the test when it is missing.
Bytes ReadHostFile(const std::string& Path);

}  // namespace Host
