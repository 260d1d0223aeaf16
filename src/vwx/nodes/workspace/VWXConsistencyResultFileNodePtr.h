#pragma once
// The handle CConsistencyResultFileNodePtr, one of the table of typed node handles.

#include "VWXTypedNodePtr.h"
