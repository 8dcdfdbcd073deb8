// The end of an image that has found itself broken.
#pragma once

// Raises a processor exception, so that the firmware reports where it happened and stops.
[[noreturn]] inline void Abort() { __builtin_trap(); }
