// Between the units of a fan record and the places on a graph, which count from its top left in design units.
#pragma once

#include "platform/services/FanRecord.h"

struct GRAPH_SIZE {
  UINT32 Width, Height;
};

// Both go by whole degrees and percent, so that a curve comes back from a graph as it went.
FAN_CURVE ScaleCurveToGraph(const FAN_CURVE& Curve, GRAPH_SIZE Graph);
FAN_CURVE ScaleGraphToCurve(const FAN_CURVE& Points, GRAPH_SIZE Graph);

FanRecord ScaleRecordToGraph(FanRecord Record, GRAPH_SIZE Graph);
