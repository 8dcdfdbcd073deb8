// Base of the records that several controls, and copies of controls, hold through a Ref.
#pragma once

#include "platform/base/Pool.h"
#include "platform/base/Ref.h"

template <class Derived>
class Shared : public PoolObject {
 public:
  void AddRef() const { ++References; }
  void Release() const {
    if (--References == 0) delete static_cast<const Derived*>(this);
  }

 private:
  mutable UINTN References = 0;
};
