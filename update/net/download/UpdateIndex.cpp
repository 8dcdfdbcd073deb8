#include "update/net/download/UpdateIndex.h"

#include "platform/base/Text.h"
#include "update/net/NetLog.h"

namespace {

constexpr UINTN MaxReleases = 20;
constexpr UINTN FirstYear = 2000;
constexpr UINTN RuleLength = 46;
constexpr AsciiView VersionTag = "<version>";

AsciiView FirstLine(AsciiView Text) { return TrimBlanks(SplitAt(Text, "\n").Before); }

// Moves Text past the next Tag.
bool SkipTag(AsciiView& Text, const CHAR8* Tag) {
  const AsciiSplit Split = SplitAt(Text, Tag);
  if (!Split.Found) NetDebugPrint(u"can't find %a\n", Tag);
  Text = Split.After;
  return Split.Found;
}

// day/month/year. A piece that is missing reads as 0: nothing depends on the date.
void ParseReleaseDate(AsciiView Date, INDEX_ENTRY& Entry) {
  const auto NextNumber = [&Date] {
    AsciiSplit Field = SplitAt(Date, "/");
    Date = Field.After;
    return TakeDecimal(Field.Before).value_or(0);
  };
  Entry.Day = NextNumber();
  Entry.Month = NextNumber();
  Entry.Year = static_cast<UINT8>(NextNumber() - FirstYear);
  NetDebugPrint(u"Day=%d    Month=%d    Year=%d\n", Entry.Day, Entry.Month, Entry.Year);
}

// The path starts at the line's first separator.
EFI_STATUS GetPath(AsciiView Line, INDEX_ENTRY& Entry) {
  const CHAR8 Separator = Line.find('\\') != AsciiView::npos ? '\\' : '/';
  const UINTN First = Line.find(Separator), Last = Line.rfind(Separator);
  if (First == AsciiView::npos || Last + 1 == Line.size())
    return LogFailure(EFI_NOT_FOUND, u"GetPath: can't find symbol\n");

  Entry.ROMPath = WidenAscii({Line.begin() + First, Line.begin() + Last});
  Entry.Name = WidenAscii({Line.begin() + Last + 1, Line.end()});
  if (!Entry.ROMPath || !Entry.Name) return EFI_OUT_OF_RESOURCES;
  NetDebugPrint(u"Rom path is %s\n", Entry.ROMPath.Get());
  NetDebugPrint(u"Rom name is %s\n", Entry.Name.Get());
  return EFI_SUCCESS;
}

// Release runs from one version tag to the next. EFI_NOT_FOUND when it is not complete.
EFI_STATUS ParseRelease(AsciiView Release, INDEX_ENTRY& Entry) {
  AsciiView VersionText = FirstLine(Release);
  const auto Version = TakeDecimal(VersionText);
  if (!Version) return EFI_NOT_FOUND;
  Entry.Version = *Version;
  NetDebugPrint(u"Version=%04d\n", Entry.Version);

  if (!SkipTag(Release, "<release-date>")) return EFI_NOT_FOUND;
  ParseReleaseDate(FirstLine(Release), Entry);
  if (!SkipTag(Release, "<path>")) return EFI_NOT_FOUND;
  return GetPath(FirstLine(Release), Entry);
}

}  // namespace

EFI_STATUS AnalyzeIdx(AsciiView Text, Vector<INDEX_ENTRY>& Entries) {
  LogRule('=', RuleLength);
  NetDebugPrint(u"AnalyzeIdx\n");
  LogRule('=', RuleLength);
  Entries.Clear();
  for (UINTN Releases = 0; Releases < MaxReleases && SkipTag(Text, VersionTag.data()); ++Releases) {
    INDEX_ENTRY Entry;
    const EFI_STATUS Status = ParseRelease(SplitAt(Text, VersionTag).Before, Entry);
    if (Status == EFI_NOT_FOUND) continue;
    RETURN_IF_ERROR(Status);
    if (!Entries.Append(std::move(Entry))) return EFI_OUT_OF_RESOURCES;
    if (Entries.Last().Version < Entries[0].Version) continue;
    std::swap(Entries[0], Entries.Last());
    NetDebugPrint(u"Now version is :%04d\n", Entries[0].Version);
  }
  return EFI_SUCCESS;
}
