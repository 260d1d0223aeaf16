#pragma once

#include <memory>
#include <string>

#include "SRVObjectContext.h"
#include "SRVRecordSource.h"

namespace KOLVEX::SRV {

// A test aid (--looped-stream-folder NAME): a stream listing that lists the
// stream folder of that name once more inside itself and once more inside
// each folder it holds directly, so that the clients' walks over a listing
// that runs in a circle can be tested. It lists what the source lists
// before those.
class CLoopedStreamFolder : public IRecordSource {
public:
  CLoopedStreamFolder(std::unique_ptr<IRecordSource> source, std::string folder)
      : m_source(std::move(source)), m_folder(std::move(folder)) {}
  // The source as it is unless the hub's options name a folder.
  static std::unique_ptr<IRecordSource> Wrap(const TObjectContext& context, std::unique_ptr<IRecordSource> source);

  std::vector<TBytes> List() override;

private:
  std::unique_ptr<IRecordSource> m_source;
  std::string m_folder;
};

}  // namespace KOLVEX::SRV
