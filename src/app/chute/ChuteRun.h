#pragma once

#include "app/chute/ChuteOptions.h"
#include "app/chute/RunSeeds.h"

#include <iosfwd>

namespace Chute {

// Runs the program as the options say and returns its exit status: 0 when it ran, 1 when it
// could not (no scene, no window, no screenshot), with one line on `err`. Reports (the render
// benchmark's figures) go to `out`.
int Run(const ChuteOptions& options, std::ostream& out, std::ostream& err);

// Where content is read from and which scene to load, for a --scene value: a name under the
// content folder, or the path of a file <root>/scenes/<name>.json, whose <root> becomes the
// content folder. False with one line for a path that is not such a file.
bool ResolveScene(const std::string& scene, std::string& contentRoot, std::string& sceneName, std::string& error);

// What the launch's seeds start from: the options' chute, and the loads and runs that came
// before the one a replay plays.
RunSeeds::State SeedsOf(const ChuteOptions& options);

// Hands the run to the scene's autopilot when the options ask for it.
void StartAutopilot(const ChuteOptions& options);

} // namespace Chute
