#pragma once
#include <string>

namespace fb {

// A linked GL program from a vertex and a fragment source, each given whole (prelude included);
// 0 with `error` set when a stage fails to compile or the program to link. Needs a current context.
unsigned LinkProgram(const std::string& vs, const std::string& fs, std::string& error);

}  // namespace fb
