#pragma once
// The handle CMyGroupTaskNodePtr, one of the table of typed node handles.

#include "VWXTypedNodePtr.h"
