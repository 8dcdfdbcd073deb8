#include "platform/canvas/raster/FreeType.h"

#include FT_MODULE_H

#include <initializer_list>
#include <utility>

// Naming the three modules keeps FreeType's other font formats out of the image.
extern "C" const FT_Module_Class tt_driver_class, sfnt_module_class, ft_smooth_renderer_class;

namespace {

// FreeType 2.12 does not check the two allocations that make up its hinting interpreter, and a run of three failed
// allocations while its glyph loader grows the arrays of a glyph's outline left it writing through a null pointer: so
// three blocks are kept in hand.
constexpr long SPARE_SIZE = 4096;
void* gSpareBlocks[3];

void* Allocate(FT_Memory, long Size) {
  void* Block = LibraryAllocate(Size);
  for (void*& Spare : gSpareBlocks) {
    if (!Block && Size <= SPARE_SIZE) std::swap(Block, Spare);
  }
  return Block;
}

constinit FT_MemoryRec_ gMemory{nullptr, Allocate, [](FT_Memory, void* Block) { LibraryFree(Block); },
                                [](FT_Memory, long, long Size, void* Block) { return LibraryReallocate(Block, Size); }};
FT_Library gLibrary;

FT_Library MakeLibrary() {
  LibraryGuard Guard;
  FT_Library Library;
  if (FT_New_Library(&gMemory, &Library) != FT_Err_Ok) return nullptr;
  for (const FT_Module_Class* Module : {&tt_driver_class, &sfnt_module_class, &ft_smooth_renderer_class}) {
    if (FT_Add_Module(Library, Module) != FT_Err_Ok) {
      FT_Done_Library(Library);
      return nullptr;
    }
  }
  return Library;
}

}  // namespace

FT_Library FreeTypeLibrary() {
  if (!gLibrary) gLibrary = MakeLibrary();
  for (void*& Spare : gSpareBlocks) {
    if (!Spare) Spare = LibraryAllocate(SPARE_SIZE);
    if (!Spare) return nullptr;
  }
  return gLibrary;
}
