#pragma once
// The handle CMyTaskPendingMergeNodePtr, one of the table of typed node handles.

#include "VWXTypedNodePtr.h"
