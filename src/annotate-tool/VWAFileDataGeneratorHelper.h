#pragma once
// Where the annotate model learns who made each change of its revision
// list: asked once per entry, in list order, with the entry's changeset
// number and revision number. The texts of the answer are interned in the
// pool passed, the model's own; a change the source knows nothing of is a
// default TChange.

#include "VCMStringPool.h"
#include "VWAChange.h"

namespace KOLVEX {
namespace VWA {

class IFileDataGeneratorHelper
{
public:
  virtual ~IFileDataGeneratorHelper() = default;
  virtual TChange GetChangeInfo(unsigned int nChangeID, unsigned int nRevision, VCM::CStringPool& pool) = 0;
};

} // namespace VWA
} // namespace KOLVEX
