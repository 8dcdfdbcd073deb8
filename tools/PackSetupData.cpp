// Writes the setup data of resources/SetupDescription.h to the file named on the command line.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/lib/HiiString.h"
#include "engine/setup/SetupData.h"
#include "engine/setup/SetupRecords.h"
#include "resources/SetupDescription.h"

namespace {

using namespace SetupDescription;
using Blob = std::string;

template <class T>
Blob Pack(const T& Value) {
  return {reinterpret_cast<const char*>(&Value), sizeof Value};
}

// The offsets are those that the records have when the list begins at Base.
Blob PackList(const std::vector<Blob>& Records, UINT32 Base = 0) {
  Blob Offsets = Pack<UINT32>(Records.size());
  Blob Body;
  for (const Blob& Record : Records) {
    Offsets += Pack<UINT32>(Base + sizeof(UINT32) * (1 + Records.size()) + Body.size());
    Body += Record;
  }
  return Offsets + Body;
}

Blob PackVariable(const VARIABLE& Variable) {
  VARIABLE_DESCRIPTOR Record;
  memset(&Record, 0, sizeof Record);  // the padding too
  Record.VendorGuid = Variable.Id.Guid;
  std::u16string_view{Variable.Id.Name}.copy(Record.Name, VARIABLE_NAME_LENGTH - 1);
  Record.Attributes = Variable.Attributes;
  Record.VarStoreId = Variable.VarStoreId;
  Record.Flags = Variable.Flags;
  return Pack(Record);
}

Blob PackVariables() {
  std::vector<Blob> Records;
  for (UINT32 Index = 0; Index < VARIABLE_COUNT; ++Index) {
    const std::string Name = "Unused" + std::to_string(Index);
    const std::u16string WideName{Name.begin(), Name.end()};
    Records.push_back(PackVariable({Index, {WideName.c_str(), ENGINE_VARIABLE_GUID}, VARIABLE_BS, IN_CACHE}));
  }
  for (const VARIABLE& Variable : VARIABLES) Records.at(Variable.Index) = PackVariable(Variable);
  return PackList(Records);
}

// The only static control: the blank line between the links of the root page.
Blob PackSeparator() {
  return Pack(STATIC_CONTROL{.HiiHandle = OWN_HII_HANDLE,
                             .ControlType = CONTROL_TYPE_LABEL,
                             .DestPage = NO_PAGE,
                             .Flags = CONTROL_FLAG_VALID});
}

// Each page has a page id of its own.
Blob PackPages(UINT32 Base) {
  std::vector<Blob> Records;
  for (UINT16 Number = 0; Number < std::size(PAGES); ++Number) {
    const bool IsRoot = Number == 0;
    Records.push_back(Pack(STATIC_PAGE{
        .PageIdIndex = Number, .FormId = PAGES[Number].FormId, .PageNumber = Number, .ControlCount = IsRoot}));
    if (IsRoot) Records.back() += Pack<UINT32>(0);
  }
  return PackList(Records, Base);
}

Blob PackPageIds() {
  std::vector<Blob> Records;
  for (const PAGE& Page : PAGES) Records.push_back(Pack(Page.Id));
  return PackList(Records);
}

// No form package has the length 0, so the board's forms are always parsed.
Blob PackPackageLengths() { return Blob((std::size(PAGES) - 1) * sizeof(STATIC_PACKAGE_LENGTH), 0); }

Blob PackSpecialGuids() {
  std::vector<Blob> Records;
  for (const SPECIAL_GUID_DESCRIPTOR& Special : SPECIAL_GUIDS) {
    Records.push_back(Pack(Special));
    Records.back().resize(STATIC_SPECIAL_GUID_SIZE);
  }
  return PackList(Records);
}

Blob PackSetupData() {
  SETUP_DATA_HEADER Header{.FormSetGuid = FORMSET_GUID};
  Blob Data(sizeof Header, 0);
  const auto Append = [&Data](const Blob& Table) {
    Data += Table;
    return static_cast<UINT32>(Data.size() - Table.size());
  };
  Header.ScreenStringsOffset = Append(Pack(SCREEN_STRINGS{}));
  Header.ControlDataOffset = Append(PackSeparator());
  Header.PageListOffset = Append(PackPages(Data.size()));
  Header.VariableListOffset = Append(PackVariables());
  Header.ParserTableOffset = Append(PackPackageLengths());
  Header.SpecialGuidListOffset = Append(PackSpecialGuids());
  Header.PageIdListOffset = Append(PackPageIds());
  return Data.replace(0, sizeof Header, Pack(Header));
}

}  // namespace

int main(int Count, char** Arguments) {
  if (Count == 2 && std::ofstream{Arguments[1], std::ios::binary} << PackSetupData() << std::flush) return 0;
  std::fputs("usage: PackSetupData <writable output file>\n", stderr);
  return 1;
}
