#pragma once
// The handle CMyTaskNodePtr, one of the table of typed node handles.

#include "VWXTypedNodePtr.h"
