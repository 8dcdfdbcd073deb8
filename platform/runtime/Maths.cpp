// The C library's mathematics, for finite arguments, on the processor's own instructions.

#include "platform/uefi/Base.h"

namespace {

// From here on every double is a whole number.
constexpr double FIRST_WITHOUT_FRACTION = 0x1p52;
constexpr long double LOG2_OF_E = 1.44269504088896340736L;

long double PowerOfTwo(long double Exponent) {
  long double Whole, Result;
  asm("frndint" : "=t"(Whole) : "0"(Exponent));
  asm("f2xm1" : "=t"(Result) : "0"(Exponent - Whole));
  asm("fscale" : "=t"(Result) : "0"(Result + 1), "u"(Whole));
  return Result;
}

}  // namespace

extern "C" {

double trunc(double X) { return __builtin_fabs(X) < FIRST_WITHOUT_FRACTION ? static_cast<double>(INT64(X)) : X; }
double floor(double X) { return trunc(X) > X ? trunc(X) - 1 : trunc(X); }
double ceil(double X) { return -floor(-X); }
double round(double X) { return __builtin_fabs(X - trunc(X)) < 0.5 ? trunc(X) : trunc(X) + (X < 0 ? -1 : 1); }
long lround(double X) { return static_cast<long>(round(X)); }
double fmod(double X, double Y) { return X - trunc(X / Y) * Y; }

double modf(double X, double* Whole) {
  *Whole = trunc(X);
  return X - *Whole;
}

double frexp(double X, int* Exponent) {
  *Exponent = 0;
  if (X == 0) return X;
  long double Mantissa, Power;
  asm("fxtract" : "=t"(Mantissa), "=u"(Power) : "0"(static_cast<long double>(X)));
  *Exponent = static_cast<int>(Power) + 1;
  return Mantissa / 2;
}

double sqrt(double X) {
  asm("sqrtsd %0, %0" : "+x"(X));
  return X;
}

double sin(double Angle) {
  long double Value = Angle;
  asm("fsin" : "+t"(Value));
  return Value;
}

double cos(double Angle) {
  long double Value = Angle;
  asm("fcos" : "+t"(Value));
  return Value;
}

double atan2(double Y, double X) {
  long double Angle = X;
  asm("fpatan" : "+t"(Angle) : "u"(static_cast<long double>(Y)) : "st(1)");
  return Angle;
}

double exp(double X) { return PowerOfTwo(X * LOG2_OF_E); }

// A negative base needs a whole exponent.
double pow(double Base, double Exponent) {
  if (Exponent == 0) return 1;
  if (Base == 0) return 0;
  long double Logarithm = __builtin_fabs(Base);
  asm("fyl2x" : "+t"(Logarithm) : "u"(static_cast<long double>(Exponent)) : "st(1)");
  return Base < 0 && fmod(Exponent, 2) != 0 ? -PowerOfTwo(Logarithm) : PowerOfTwo(Logarithm);
}

// The compiler joins a sine and a cosine of one angle into these.
void sincos(double Angle, double* Sine, double* Cosine) { *Sine = sin(Angle), *Cosine = cos(Angle); }
void sincosf(float Angle, float* Sine, float* Cosine) { *Sine = sin(Angle), *Cosine = cos(Angle); }

float truncf(float X) { return trunc(X); }
float floorf(float X) { return floor(X); }
float ceilf(float X) { return ceil(X); }
float roundf(float X) { return round(X); }
long lroundf(float X) { return lround(X); }
float fmodf(float X, float Y) { return fmod(X, Y); }
float sqrtf(float X) { return sqrt(X); }
float sinf(float Angle) { return sin(Angle); }
float cosf(float Angle) { return cos(Angle); }
float atan2f(float Y, float X) { return atan2(Y, X); }
float expf(float X) { return exp(X); }
float powf(float Base, float Exponent) { return pow(Base, Exponent); }

}  // extern "C"
