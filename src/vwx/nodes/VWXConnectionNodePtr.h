#pragma once
// The handle CConnectionNodePtr, one of the table of typed node handles.

#include "VWXTypedNodePtr.h"
