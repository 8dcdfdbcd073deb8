#include "platform/canvas/raster/FreeType.h"

#include FT_MODULE_H

#include <initializer_list>

// Naming the three modules keeps FreeType's other font formats out of the image.
extern "C" const FT_Module_Class tt_driver_class, sfnt_module_class, ft_smooth_renderer_class;

namespace {

constinit FT_MemoryRec_ gMemory{nullptr, [](FT_Memory, long Size) { return LibraryAllocate(Size); },
                                [](FT_Memory, void* Block) { LibraryFree(Block); },
                                [](FT_Memory, long, long Size, void* Block) { return LibraryReallocate(Block, Size); }};
FT_Library gLibrary;

}  // namespace

FT_Library FreeTypeLibrary() {
  if (gLibrary) return gLibrary;
  LibraryGuard Guard;
  FT_Library Library;
  if (FT_New_Library(&gMemory, &Library) != FT_Err_Ok) return nullptr;
  for (const FT_Module_Class* Module : {&tt_driver_class, &sfnt_module_class, &ft_smooth_renderer_class}) {
    if (FT_Add_Module(Library, Module) != FT_Err_Ok) {
      FT_Done_Library(Library);
      return nullptr;
    }
  }
  return gLibrary = Library;
}
