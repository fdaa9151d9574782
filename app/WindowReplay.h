#pragma once

struct WindowRunOptions;

// Plays `options.replay` back visibly: the recorded input and time steps, the window's own input
// ignored. A restart in the recording closes the game and opens it again, as it happened.
int RunWindowReplay(const WindowRunOptions& options);
