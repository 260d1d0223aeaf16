#pragma once
// The handle CConsistencyResultFolderNodePtr, one of the table of typed node handles.

#include "VWXTypedNodePtr.h"
