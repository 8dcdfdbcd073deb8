/* Lays an image out so that objcopy can turn it into PE32+: page-aligned sections at their offsets from the base. */
ENTRY(StartImage)

SECTIONS {
  . = 0;
  HIDDEN(gImageBase = .);

  . = 0x1000;
  .text : { *(.text .text.* .plt .plt.*) }

  . = ALIGN(0x1000);
  .rodata : { *(.rodata .rodata.*) }

  . = ALIGN(0x1000);
  .rela.dyn : {
    HIDDEN(gRelocations = .);
    *(.rela.*)
    HIDDEN(gRelocationsEnd = .);
  }

  /* The loader refuses to move an image that has no base relocations, so it gets one block of them that does nothing. */
  . = ALIGN(0x1000);
  .reloc : { LONG(0x1000) LONG(12) LONG(0) }

  . = ALIGN(0x1000);
  .data : {
    HIDDEN(gConstructors = .);
    KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*) .init_array))
    HIDDEN(gConstructorsEnd = .);
    *(.data .data.* .got .got.*)
  }

  . = ALIGN(0x1000);
  .bss : { *(.bss .bss.* COMMON) }

  .dynamic : { *(.dynamic) }
  /DISCARD/ : { *(.eh_frame .gcc_except_table* .note.* .comment .interp) }
}
