#pragma once
// The handle CMappingFileNodePtr, one of the table of typed node handles.

#include "VWXTypedNodePtr.h"
