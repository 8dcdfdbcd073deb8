// What the libraries name but a firmware does not have. Each function fails in the way its callers know.

#include "platform/uefi/Base.h"

extern "C" {

// Files. The libraries are only ever given memory.
int open(const char*, int, ...) { return -1; }
int close(int) { return -1; }
int fcntl(int, int, ...) { return -1; }
int fstat(int, void*) { return -1; }
INTN read(int, void*, UINTN) { return -1; }
void* mmap(void*, UINTN, int, int, int, INTN) { return reinterpret_cast<void*>(-1); }
int munmap(void*, UINTN) { return -1; }
void* fopen(const char*, const char*) { return nullptr; }
UINTN fread(void*, UINTN, UINTN, void*) { return 0; }
UINTN fwrite(const void*, UINTN, UINTN, void*) { return 0; }
int fflush(void*) { return -1; }
int ferror(void*) { return 1; }
int fclose(void*) { return -1; }
int remove(const char*) { return -1; }

// The calendar, with which libpng dates the pictures it writes.
void* gmtime(const void*) { return nullptr; }

// The environment, which is the only source of the settings that FreeType parses as numbers.
char* getenv(const char*) { return nullptr; }
long strtol(const char* Text, const char** End, int) {
  if (End) *End = Text;
  return 0;
}

// Messages have nowhere to go.
void* stderr;
int fputc(int, void*) { return -1; }
int __fprintf_chk(void*, int, const char*, ...) { return -1; }
const char* strerror(int) { return "no operating system"; }

int* __errno_location() {
  static int ErrorNumber;
  return &ErrorNumber;
}

// libpng's optional physical scale, which nothing asks for, reads as no number.
double strtod(const char* Text, const char** End) {
  if (End) *End = Text;
  return 0;
}

// Only FreeType's names for instances of variable fonts are formatted.
int __sprintf_chk(char* Text, int, UINTN, const char*, ...) {
  *Text = '\0';
  return 0;
}

// FreeType's web fonts.
int BrotliDecoderDecompress(UINTN, const UINT8*, UINTN*, UINT8*) { return 0; }

}  // extern "C"
