#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "SRVObjectContext.h"
#include "SRVRecordSource.h"

namespace KOLVEX::SRV {

// A test aid (--placeholder-changes): a change enumeration of a repository
// view that begins with one entry of number 0 (ID text "0", the stream
// asked), so that the clients' skipping of such rows can be tested. It
// lists what the source lists after it and changes what the source changes.
class CPlaceholderChanges : public IRecordSource {
public:
  CPlaceholderChanges(std::unique_ptr<IRecordSource> source, std::uint32_t streamId)
      : m_source(std::move(source)), m_streamId(streamId) {}
  // The source as it is unless the hub's options ask for the entry.
  static std::unique_ptr<IRecordSource> Wrap(const TObjectContext& context, std::unique_ptr<IRecordSource> source,
                                             std::uint32_t streamId);

  std::vector<TBytes> List() override;
  std::uint32_t ChangeRight() const override { return m_source->ChangeRight(); }
  std::uint8_t Add(WIRE::CReader& in, TBytes& stored) override { return m_source->Add(in, stored); }
  std::uint8_t Update(WIRE::CReader& in) override { return m_source->Update(in); }
  std::uint8_t Delete(std::uint32_t id) override { return m_source->Delete(id); }
  std::uint8_t DeleteAll() override { return m_source->DeleteAll(); }
  bool ChecksOwnRights() const override { return m_source->ChecksOwnRights(); }
  std::optional<std::uint8_t> Call(std::uint16_t code, WIRE::CReader& in, TBytes& reply) override {
    return m_source->Call(code, in, reply);
  }

private:
  std::unique_ptr<IRecordSource> m_source;
  std::uint32_t m_streamId;
};

}  // namespace KOLVEX::SRV
