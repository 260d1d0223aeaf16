#pragma once
// The changeset that made a stream the copy of another, kept under the
// number its caller passes and named with the text it was made with.

#include "VWXKeyedNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CClobberChangesetNode : public CKeyedNode
{
public:
  CClobberChangesetNode(CStreamNodeFactory* pFactory, const unsigned int& nNumber, const VCM::CString& strText);
};

} // namespace VWX
} // namespace KOLVEX
