#pragma once

#include "SRVDirectory.h"
#include "SRVRecordSource.h"

namespace KOLVEX::SRV {

// The clients logged in now (the connection enumeration, type 6); read only.
class CConnectionList : public IRecordSource {
public:
  explicit CConnectionList(const CDirectory& directory) : m_directory(directory) {}
  std::vector<TBytes> List() override;

private:
  const CDirectory& m_directory;
};

}  // namespace KOLVEX::SRV
