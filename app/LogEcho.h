#pragma once

namespace fb {
class Log;
}

// Echoes the engine's log from its first line, start-up included: every line to standard output
// with `all` (--log), and always the save and sound warnings a player must see to standard error.
void EchoLog(fb::Log& log, bool all);
