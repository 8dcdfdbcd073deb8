// The host firmware's HII database, seen from outside.
//
// Its font has no shapes: a glyph is a block, 16 pixels wide for the East Asian scripts and 8 for all else.
// Configuration routing serves EFI varstores itself and hands all else to the driver's Config Access; unlike real
// firmware it appends no default configurations to an answer.
#pragma once

#include <map>
#include <string>

#include "platform/uefi/HiiPackage.h"
#include "tests/host/Variables.h"

namespace Host {

using StringTable = std::map<EFI_STRING_ID, std::u16string>;

Bytes StringPackage(const std::string& Language, const StringTable& Strings);

// The list's header, the packages, and the end package.
Bytes MakePackageList(const EFI_GUID& Guid, const std::vector<Bytes>& Packages);

// Each fails the test when the database refuses. Configuration routing finds a driver by its handle's device path.
EFI_HII_HANDLE AddPackageList(ByteView List, EFI_HANDLE Driver = nullptr);
void UpdatePackageList(EFI_HII_HANDLE Handle, ByteView List);
void RemovePackageList(EFI_HII_HANDLE Handle);

// Empty when there is no such string.
std::u16string HiiString(EFI_HII_HANDLE Handle, EFI_STRING_ID Id, const std::string& Language = "en-US");

}  // namespace Host
