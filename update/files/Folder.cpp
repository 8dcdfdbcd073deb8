#include "update/files/Folder.h"

#include <algorithm>

#include "engine/lib/Print.h"

void Folder::OpenRoot(const CHAR16* VolumeName) {
  CopyText(CurrentPath, VolumeName);
  Refresh();
}

void Folder::Rename(const CHAR16* VolumeName) {
  const TextView Current = CurrentPath;
  const PoolString Moved = JoinText({VolumeName, Current.substr(std::min(Current.find(u'\\') + 1, Current.size()))});
  if (Moved && TextLength(Moved.Get()) <= MAX_PATH_LENGTH) {
    CopyText(CurrentPath, ViewOf(Moved));
    Refresh();
  } else {
    OpenRoot(VolumeName);
  }
}

void Folder::Close() {
  CurrentPath[0] = 0;
  Listing = {};
}

void Folder::Refresh() { Listing = ListDirectory(List, CurrentPath, Patterns).value_or(DIRECTORY_LISTING{}); }

PoolString Folder::Choose(UINTN Row) {
  const PoolString Name = Row < Listing.Size() ? std::move(Listing[Row].Name) : nullptr;
  Refresh();
  const auto* Entry =
      std::ranges::find_if(Listing, [&](const DIRECTORY_ENTRY& Each) { return SameText(Each.Name.Get(), Name.Get()); });
  if (Entry == Listing.end()) return nullptr;
  if (!Entry->IsDirectory) return PathOf(ViewOf(Name));
  Enter(ViewOf(Name));
  Refresh();
  return nullptr;
}

PoolString Folder::PathOf(TextView Name, TextView Suffix) const {
  if (Name.find_first_of(u"\\/:") != TextView::npos) return nullptr;
  if (TextLength(CurrentPath) + Name.size() + Suffix.size() > MAX_PATH_LENGTH) return nullptr;
  return JoinText({CurrentPath, Name, Suffix});
}

void Folder::Enter(TextView Name) {
  if (Name == u"..") {
    const TextView Current = CurrentPath;
    const UINTN Parent = Current.rfind(u'\\', Current.size() - 2);
    if (Parent != TextView::npos) CurrentPath[Parent + 1] = 0;
  } else if (const PoolString Child = PathOf(Name, u"\\")) {
    CopyText(CurrentPath, ViewOf(Child));
  }
}

PoolString FormatDirectoryRow(const DIRECTORY_ENTRY& Entry) {
  const EFI_TIME& Time = Entry.ModificationTime;
  const PoolString Date =
      WideFormat(u"%02d/%02d/%d %02d:%02d", Time.Month, Time.Day, Time.Year, Time.Hour, Time.Minute);
  return Entry.IsDirectory ? WideFormat(u"%s          <DIR>        %s", Date, Entry.Name)
                           : WideFormat(u"%s     %10ld        %s", Date, Entry.FileSize, Entry.Name);
}
