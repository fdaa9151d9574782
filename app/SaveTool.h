#pragma once
#include <filesystem>
#include <string>
#include <vector>

// `floodbite save show|set NAME VALUE|reset`: inspect and edit saved progress.
int RunSaveTool(const std::vector<std::string>& args, const std::filesystem::path& saveDir);
