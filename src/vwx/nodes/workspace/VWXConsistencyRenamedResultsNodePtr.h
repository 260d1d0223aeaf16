#pragma once
// The handle CConsistencyRenamedResultsNodePtr, one of the table of typed node handles.

#include "VWXTypedNodePtr.h"
