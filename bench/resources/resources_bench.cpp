// Cost of opening a zip pack of 500 entries (listing its names) and of subscribing 200 XML
// documents from a pack (read, decrypt when protected, inflate, parse), the two resource steps of
// the game's start-up. The packs are made once with the zip command in a private folder.
#include <benchmark/benchmark.h>
#include <pugixml.hpp>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "framework/config/QS_SETTINGS.h"
#include "framework/resources/QC_FILESYS.h"
#include "framework/resources/QC_RESOURCE_LOADER.h"

namespace QEL {
namespace {

constexpr int PACK_ENTRIES = 500;
constexpr int DOCUMENTS = 200;

std::string sEntryName(int index) { return "level_" + std::to_string(index) + ".xml"; }

// A level-like document of about 2 KB.
std::string sDocument(int index) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<level id=\"" + std::to_string(index) + "\">\n";
  for (int tile = 0; tile < 40; ++tile) {
    xml += "\t<tile x=\"" + std::to_string(tile * 3 % 17) + "\" y=\"" + std::to_string(tile * 7 % 11) +
           "\" z=\"" + std::to_string(tile % 4) + "\"/>\n";
  }
  return xml + "</level>\n";
}

// Makes pack500.zip (plain), docs.zip (plain) and docs_protected.zip once; answers false on failure.
bool sMakePacks() {
  static const bool made = [] {
    char folder[] = "/tmp/resources_bench.XXXXXX";
    if (mkdtemp(folder) == nullptr || chdir(folder) != 0) return false;
    QC_FILESYS* files = QC_FILESYS::fGet();  // moves into <folder>/Resources
    const std::string source = files->fGetGameDirectory() + "src/";
    std::filesystem::create_directories(source);
    for (int i = 0; i < PACK_ENTRIES; ++i) std::ofstream(source + sEntryName(i)) << sDocument(i);
    const std::string resources = files->fGetResourceDirectory();
    std::string first;
    for (int i = 0; i < DOCUMENTS; ++i) first += " " + sEntryName(i);
    const std::string zip = "cd '" + source + "' && zip -q -X ";
    const bool ok = std::system((zip + "'" + resources + "pack500.zip' *.xml").c_str()) == 0 &&
                    std::system((zip + "'" + resources + "docs.zip'" + first).c_str()) == 0 &&
                    std::system((zip + "-P '" + SETTINGS::PACK_PASSWORD + "' '" + resources + "docs_protected.zip'" +
                                 first).c_str()) == 0;
    std::filesystem::remove_all(source);
    return ok;
  }();
  return made;
}

void BM_OpenPack500(benchmark::State& state) {
  if (!sMakePacks()) return state.SkipWithError("cannot make the packs");
  for (auto _ : state) {
    QC_RESOURCE_LOADER loader;
    if (loader.fOpenRepository("pack500.zip", SETTINGS::PACK_PASSWORD) != 1) return state.SkipWithError("open");
    benchmark::DoNotOptimize(loader.fCheckPack("pack500.zip"));
  }
  state.SetItemsProcessed(state.iterations() * PACK_ENTRIES);
}
BENCHMARK(BM_OpenPack500)->Unit(benchmark::kMillisecond);

// range(0): 0 plain pack, 1 protected pack.
void BM_Subscribe200Xml(benchmark::State& state) {
  if (!sMakePacks()) return state.SkipWithError("cannot make the packs");
  const char* pack = state.range(0) == 0 ? "docs.zip" : "docs_protected.zip";
  for (auto _ : state) {
    QC_RESOURCE_LOADER loader;
    state.PauseTiming();
    if (loader.fOpenRepository(pack, SETTINGS::PACK_PASSWORD) != 1) return state.SkipWithError("open");
    state.ResumeTiming();
    for (int i = 0; i < DOCUMENTS; ++i) {
      pugi::xml_document* document = loader.fSubscribeXmlDocument(sEntryName(i));
      if (document == nullptr) return state.SkipWithError("subscribe");
      benchmark::DoNotOptimize(document);
    }
  }
  state.SetItemsProcessed(state.iterations() * DOCUMENTS);
}
BENCHMARK(BM_Subscribe200Xml)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace QEL
