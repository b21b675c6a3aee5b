// VCA records by label name: the writer and reader touch hundreds of labels
// of each record, so a lookup must be hashed and allocate nothing.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "formats/vca/VCA_Header.h"
#include "formats/vca/VCA_Side.h"

namespace {

using orv::formats::vca::VCA_Header;
using orv::formats::vca::VcaLabelTable;

// Every label name of both classes in lower case, as a reader may meet them.
std::vector<std::string> lowerNames(const VcaLabelTable& t) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < t.size(); ++i) {
    std::string n(t.name(i));
    for (char& c : n) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    names.push_back(n);
  }
  return names;
}

void BM_VcaLabelLookupByName(benchmark::State& state) {
  auto h = VCA_Header::create();
  const std::vector<std::string> header = lowerNames(h->labels.table());
  const std::vector<std::string> side = lowerNames(h->oSideR->labels.table());
  for (auto _ : state) {
    for (const std::string& n : header) benchmark::DoNotOptimize(&h->labels[n]);
    for (const std::string& n : side) benchmark::DoNotOptimize(&h->oSideR->labels[n]);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(header.size() + side.size()));
}
BENCHMARK(BM_VcaLabelLookupByName);

// Enumeration of a filled record in definition order, as the writer walks it.
void BM_VcaFilledRecordEnumeration(benchmark::State& state) {
  auto h = VCA_Header::create();
  for (std::size_t i = 0; i < h->labels.size(); ++i) h->labels.at(i) = "1.25";
  for (const auto& s : {h->oSideR, h->oSideL})
    for (std::size_t i = 0; i < s->labels.size(); ++i) s->labels.at(i) = "-2.50";
  for (auto _ : state) {
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < h->labels.size(); ++i)
      if (const auto& v = h->labels.at(i)) bytes += h->labels.table().name(i).size() + v->size();
    for (const auto& s : {h->oSideR, h->oSideL})
      for (std::size_t i = 0; i < s->labels.size(); ++i)
        if (const auto& v = s->labels.at(i)) bytes += s->labels.table().name(i).size() + v->size();
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_VcaFilledRecordEnumeration);

}  // namespace
