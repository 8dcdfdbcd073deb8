// The base of the objects that place a view's children.
#pragma once

#include "platform/base/Pool.h"

class CView;

// Made by CView::MakeLayout and owned by that view. It needs no list of the children: the view remembers the order in
// which they were added.
class CLayout : public PoolObject {
 public:
  virtual ~CLayout() = default;

  // Places the children. Callers use the container's Relayout, which keeps each move from causing another layout.
  virtual void Layout(CView& Container) = 0;

  // The container is laid out after either.
  virtual void ChildAdded(CView& /*Container*/, CView& /*Child*/) {}
  virtual void ChildRemoved(CView& /*Container*/, CView& /*Child*/) {}
};
