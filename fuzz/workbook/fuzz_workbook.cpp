// Fuzzes the localization table's workbook loader: the first two bytes choose the key and value
// columns, the rest is parsed as an XML document (encoding detected) and loaded in both forms, then
// every row is looked up by number, by key and as a wide text. Seeds: small workbooks (see corpus/).
#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/resources/QC_LOCALIZATION_MANAGER.h"

namespace {

// Columns tried are 0 (the default) to this number.
constexpr int COLUMN_CHOICES = 5;
// Rows looked up per input.
constexpr int LOOKUP_LIMIT = 64;

void sLookUp(const QEL::QC_LOCALIZATION_MANAGER& table) {
  for (int index = 0; index <= table.fGetCount() && index < LOOKUP_LIMIT; ++index) {
    const std::string text = table.fGetValue(index);
    table.fGetValue(text);
    table.fGetValueW(text);
  }
  table.fGetValue(QEL::QC_LOCALIZATION_MANAGER::LOCALIZATION_KEY);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int keyColumn = data[0] % (COLUMN_CHOICES + 1);
  const int valueColumn = data[1] % (COLUMN_CHOICES + 1);
  pugi::xml_document document;
  if (!document.load_buffer(data + 2, size - 2, pugi::parse_default, pugi::encoding_auto)) return 0;

  QEL::QC_LOCALIZATION_MANAGER positional;
  positional.fInit(&document, keyColumn, valueColumn);
  sLookUp(positional);

  QEL::QC_LOCALIZATION_MANAGER matched;
  matched.fInit(&document, keyColumn, "English", "German");
  sLookUp(matched);
  return 0;
}
