#pragma once
// The handle CConsistencyResultsNodePtr, one of the table of typed node handles.

#include "VWXTypedNodePtr.h"
