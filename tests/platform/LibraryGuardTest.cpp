/*
 * Checks that the library guard raises the priority and its pause gives back the caller's, and
 * that reallocation keeps the old block on failure.
 */
#include <gtest/gtest.h>

#include "platform/base/Event.h"
#include "platform/base/LibraryGuard.h"
#include "tests/host/Memory.h"

namespace {

// Raising returns the priority before it, which is restored at once.
EFI_TPL CurrentTpl() {
  const EFI_TPL Tpl = gBS->RaiseTPL(TPL_HIGH_LEVEL);
  gBS->RestoreTPL(Tpl);
  return Tpl;
}

TEST(LibraryGuard, APauseGoesBackToTheOutermostCallersPriority) {
  TplGuard Caller{TPL_CALLBACK};
  {
    // Two guards are nested, so the pause has to go below both, to the caller's TPL_CALLBACK.
    LibraryGuard Outer, Inner;
    {
      LibraryPause Pause;
      EXPECT_EQ(CurrentTpl(), TPL_CALLBACK);
      { LibraryGuard Reentry; }
      EXPECT_EQ(CurrentTpl(), TPL_CALLBACK);
    }
    // The allocator's own guard must not lower the priority here.
    LibraryFree(LibraryAllocate(1));
    EXPECT_EQ(CurrentTpl(), TPL_HIGH_LEVEL);
  }
  LibraryFree(LibraryAllocate(1));
  EXPECT_EQ(CurrentTpl(), TPL_CALLBACK);
}

TEST(LibraryGuard, ReallocationKeepsTheBytesAndSurvivesFailure) {
  auto* Text = static_cast<char*>(LibraryReallocate(nullptr, sizeof("abc")));
  strcpy(Text, "abc");
  Text = static_cast<char*>(LibraryReallocate(Text, 1000));
  EXPECT_EQ(reinterpret_cast<UINTN>(Text) % 16, 0u);
  // So close to the maximum that adding a header of 16 bytes would wrap round.
  EXPECT_EQ(LibraryReallocate(Text, SIZE_MAX - 8), nullptr);
  Host::FailAllocations(0, 1);
  EXPECT_EQ(LibraryReallocate(Text, 2000), nullptr);
  EXPECT_STREQ(Text, "abc");
  LibraryFree(Text);
}

}  // namespace
