// The engine settings file config.xml: game name, company name and logical resolution, kept in
// the user's data folder under the company and game names.
#include <pugixml.hpp>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "framework/SERVICE/QC_GAME.h"
#include "framework/resources/QC_FILESYS.h"

namespace QEL {

namespace {
constexpr const char* kRoot = "vantor_settings";
}

std::string QC_GAME::fEngineConfigPath() const {
  const char* folder = QC_FILESYS::fGetSafeDirectory();
  return std::string(folder ? folder : "") + "/" + _sCompanyName + "/" + _sGameName + "/config.xml";
}

bool QC_GAME::fEngineConfigSave() {
  const std::filesystem::path path = fEngineConfigPath();
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);

  pugi::xml_document document;
  pugi::xml_node root = document.append_child(kRoot);
  root.append_attribute("game_name") = _sGameName.c_str();
  root.append_attribute("company_name") = _sCompanyName.c_str();
  root.append_attribute("resolution") = _ptResolution.c_str();

  // Written beside the old file and renamed over it, so a failed write never leaves half a file.
  const std::string temporary = path.string() + ".tmp";
  if (!document.save_file(temporary.c_str(), "", pugi::format_raw | pugi::format_write_bom, pugi::encoding_utf8)) {
    return false;
  }
  return std::rename(temporary.c_str(), path.c_str()) == 0;
}

bool QC_GAME::fEngineConfigLoad() {
  const std::string path = fEngineConfigPath();
  std::error_code error;
  if (!std::filesystem::exists(path, error)) fEngineConfigSave();

  pugi::xml_document document;
  if (!document.load_file(path.c_str())) return false;
  const pugi::xml_node root = document.first_child();
  if (pugi::xml_attribute name = root.attribute("game_name")) _sGameName = name.as_string();
  if (pugi::xml_attribute company = root.attribute("company_name")) _sCompanyName = company.as_string();
  if (pugi::xml_attribute resolution = root.attribute("resolution")) _ptResolution.by_str(resolution.as_string());
  return true;
}

}  // namespace QEL
