#pragma once

#include <filesystem>

#include <nlohmann/json_fwd.hpp>

// The per-user settings file, shared by every instance: only the editor scale.
namespace conf
{

struct Config
{
  float ui_scale = 1.0f;
};

// $XDG_CONFIG_HOME/Kelderan/Vantorel, or $HOME/.config/Kelderan/Vantorel when
// XDG_CONFIG_HOME is unset or not absolute; created when missing. Empty when
// neither variable gives an absolute folder or the folder cannot be made.
std::filesystem::path get_config_dir_path();
// The settings folder joined with "config.json"; empty when there is no folder.
std::filesystem::path get_config_file_path();

// The stored settings; the defaults for a missing or damaged file.
Config get();
// Replaces the file as a whole; failures are silent.
void set(Config config);

// Throws unless the object's "ui_scale" is a finite number or a boolean.
void from_json(const nlohmann::json& j, Config& config);
void to_json(nlohmann::json& j, const Config& config);

} // namespace conf
