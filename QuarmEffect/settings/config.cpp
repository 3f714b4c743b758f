/*
 * Keeps the editor scale in a small JSON file under the user's configuration folder. Reading and
 * writing both resolve the path anew through the environment, which also creates the folder. Both
 * swallow every failure: get falls back to the defaults and set leaves the stored file as it was.
 */
#include "config.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace conf
{

namespace
{
// A relative or empty value counts as unset, since neither begins with a slash.
std::filesystem::path absolute_from_environment(const char* name)
{
  const char* value = std::getenv(name);
  if (value == nullptr || value[0] != '/')
    return {};
  return value;
}

std::filesystem::path settings_root()
{
  std::filesystem::path root = absolute_from_environment("XDG_CONFIG_HOME");
  if (!root.empty())
    return root;
  const std::filesystem::path home = absolute_from_environment("HOME");
  return home.empty() ? home : home / ".config";
}

// One write may take fewer bytes than asked, so the loop goes on from where it stopped: 12 of 20
// bytes taken leaves 8 for the next turn.
bool write_all(int fd, const std::string& text)
{
  const char* data = text.data();
  size_t left = text.size();
  while (left > 0)
  {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0)
      return false;
    data += written;
    left -= static_cast<size_t>(written);
  }
  return true;
}
} // namespace

std::filesystem::path get_config_dir_path()
{
  const std::filesystem::path root = settings_root();
  if (root.empty())
    return {};
  const std::filesystem::path dir = root / "Kelderan" / "Vantorel";
  std::error_code error;
  // The error_code form reports failure without throwing, and a folder that already exists is no
  // error.
  std::filesystem::create_directories(dir, error);
  if (error)
    return {};
  return dir;
}

std::filesystem::path get_config_file_path()
{
  const std::filesystem::path dir = get_config_dir_path();
  return dir.empty() ? dir : dir / "config.json";
}

Config get()
{
  try
  {
    const std::filesystem::path file = get_config_file_path();
    if (file.empty() || !std::filesystem::exists(file))
      return {};
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The arguments mean no callback, exceptions on bad syntax and no comments allowed; get then
    // calls from_json below.
    return nlohmann::json::parse(text, nullptr, true, false).get<Config>();
  }
  catch (...)
  {
    // A damaged settings file must never stop the plug-in from loading.
    return {};
  }
}

void set(Config config)
{
  try
  {
    const std::filesystem::path file = get_config_file_path();
    if (file.empty())
      return;
    const std::string text = nlohmann::json(config).dump();

    // Write a temporary file next to it and rename it over: a crash or a
    // second writer never leaves a torn file behind.
    std::string tempName = file.string() + ".XXXXXX";
    const int fd = ::mkstemp(tempName.data());
    if (fd < 0)
      return;
    // mkstemp creates the file readable by its owner only, hence the fchmod. The fsync comes
    // before the rename, so the final name never refers to data not yet flushed.
    const bool written = ::fchmod(fd, 0644) == 0 && write_all(fd, text) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    // The rename is tried only after a full write and a good close; any failure removes the
    // temporary file.
    if (!written || !closed || ::rename(tempName.c_str(), file.c_str()) != 0)
      ::unlink(tempName.c_str());
  }
  catch (...)
  {
    // Closing the editor goes on whatever happens to the file.
  }
}

void from_json(const nlohmann::json& j, Config& config)
{
  const nlohmann::json& scale = j.at("ui_scale");
  float value = 0.0f;
  if (scale.is_boolean())
    value = scale.get<bool>() ? 1.0f : 0.0f;
  else if (scale.is_number())
    value = scale.get<float>();
  else
    throw std::invalid_argument("ui_scale is neither a number nor a boolean");
  // A number too large for a float, such as 1e39, has become infinity by now and is refused here.
  if (!std::isfinite(value))
    throw std::invalid_argument("ui_scale is not finite");
  config.ui_scale = value;
}

void to_json(nlohmann::json& j, const Config& config)
{
  j = nlohmann::json{{"ui_scale", static_cast<double>(config.ui_scale)}};
}

} // namespace conf
