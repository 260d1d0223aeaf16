#pragma once
// The handle CFeatureNodePtr, one of the table of typed node handles.

#include "VWXTypedNodePtr.h"
