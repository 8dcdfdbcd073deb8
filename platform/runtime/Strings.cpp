// The C library's string functions, and its sort.

#include "platform/uefi/Base.h"

namespace {

void SwapBytes(UINT8* A, UINT8* B, UINTN Size) {
  for (; Size > 0; --Size, ++A, ++B) {
    const UINT8 Byte = *A;
    *A = *B;
    *B = Byte;
  }
}

}  // namespace

extern "C" {

UINTN strlen(const char* Text) {
  UINTN Length = 0;
  while (Text[Length]) ++Length;
  return Length;
}

int strncmp(const char* A, const char* B, UINTN Limit) {
  for (; Limit > 0; --Limit, ++A, ++B) {
    if (*A != *B || !*A) return static_cast<UINT8>(*A) - static_cast<UINT8>(*B);
  }
  return 0;
}

int strcmp(const char* A, const char* B) { return strncmp(A, B, SIZE_MAX); }

char* strncpy(char* To, const char* From, UINTN Size) {
  for (UINTN Index = 0; Index < Size; ++Index) To[Index] = *From ? *From++ : '\0';
  return To;
}

char* strcpy(char* To, const char* From) { return strncpy(To, From, strlen(From) + 1); }

char* strcat(char* To, const char* From) {
  strcpy(To + strlen(To), From);
  return To;
}

char* strrchr(const char* Text, int Wanted) {
  for (UINTN Index = strlen(Text) + 1; Index-- > 0;) {
    if (Text[Index] == static_cast<char>(Wanted)) return const_cast<char*>(Text + Index);
  }
  return nullptr;
}

char* strstr(const char* Text, const char* Wanted) {
  for (const UINTN Length = strlen(Wanted); strncmp(Text, Wanted, Length) != 0; ++Text) {
    if (!*Text) return nullptr;
  }
  return const_cast<char*>(Text);
}

// Shell sort: no recursion and no memory.
void qsort(void* Array, UINTN Count, UINTN Size, int (*Compare)(const void*, const void*)) {
  const auto At = [&](UINTN Index) { return static_cast<UINT8*>(Array) + Index * Size; };
  for (UINTN Gap = Count / 2; Gap > 0; Gap /= 2) {
    for (UINTN Next = Gap; Next < Count; ++Next) {
      for (UINTN Index = Next; Index >= Gap && Compare(At(Index - Gap), At(Index)) > 0; Index -= Gap) {
        SwapBytes(At(Index - Gap), At(Index), Size);
      }
    }
  }
}

}  // extern "C"
