#pragma once
#include <filesystem>
#include <string>
#include <vector>

// `floodbite save show|set NAME VALUE|reset`. `raw`: set NAME as a store key even when the game
// reads no key of that name.
int RunSaveTool(const std::vector<std::string>& args, const std::filesystem::path& saveDir,
                bool raw);
// Keys the game reads under their plain names rather than hashed ones.
const std::vector<std::string>& PlainPrefKeys();
