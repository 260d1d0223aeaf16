#pragma once
// The handle CMappingFolderNodePtr, one of the table of typed node handles.

#include "VWXTypedNodePtr.h"
