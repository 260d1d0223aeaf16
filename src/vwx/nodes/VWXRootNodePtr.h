#pragma once
// The handle CRootNodePtr, one of the table of typed node handles.

#include "VWXTypedNodePtr.h"
