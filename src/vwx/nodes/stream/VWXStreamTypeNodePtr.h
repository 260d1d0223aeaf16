#pragma once
// The handle CStreamTypeNodePtr, one of the table of typed node handles.

#include "VWXTypedNodePtr.h"
