#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "SRVRecordList.h"
#include "SRVRecordSource.h"

namespace KOLVEX::SRV {

// A source whose records were already listed, for a call that listed them
// to see whether they fit its answer and then hands the list out to be
// fetched: the first fetch takes those records instead of running the
// listing again; any later one lists afresh. Changes go to the source.
class CListedSource : public IRecordSource {
public:
  CListedSource(std::unique_ptr<IRecordSource> source, CRecordList listed)
      : m_source(std::move(source)), m_listed(std::move(listed)) {}

  std::vector<TBytes> List() override;
  void ListInto(CRecordList& list) override;
  std::uint32_t ChangeRight() const override { return m_source->ChangeRight(); }
  bool ChecksOwnRights() const override { return m_source->ChecksOwnRights(); }
  std::uint8_t Add(WIRE::CReader& in, TBytes& stored) override { return m_source->Add(in, stored); }
  std::uint8_t Update(WIRE::CReader& in) override { return m_source->Update(in); }
  std::uint8_t Delete(std::uint32_t id) override { return m_source->Delete(id); }
  std::uint8_t DeleteAll() override { return m_source->DeleteAll(); }
  std::optional<std::uint8_t> Call(std::uint16_t code, WIRE::CReader& in, TBytes& reply) override {
    return m_source->Call(code, in, reply);
  }

private:
  std::unique_ptr<IRecordSource> m_source;
  std::optional<CRecordList> m_listed;
};

}  // namespace KOLVEX::SRV
