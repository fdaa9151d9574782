#pragma once
#include <filesystem>
#include <string>

#include "platform/core/RunServices.h"
#include "platform/data/AssetRef.h"
#include "platform/data/ContentPath.h"
#include "platform/data/DataError.h"
#include "platform/data/FieldCodec.h"
#include "platform/data/SceneLoader.h"

namespace fb {

// An asset field read from the running engine's content folder; null leaves it unset. `example`
// is a path shown when the field is not one, `what` names the kind in path errors. The file is
// parsed once per load cache: `parse(full, name, run)` returns its shared asset or throws.
template <class T, class Parse>
void ReadAssetField(AssetRef<T>& out, const Json& j, const char* example, const char* what,
                    Parse parse) {
  if (j.is_null()) {
    out = {};
    return;
  }
  if (!j.is_string()) throw DataError(std::string("expected ") + example + ", got " + j.dump());
  RunServices* run = RunServices::Current();
  if (!run) throw DataError("no running engine to read '" + j.get<std::string>() + "' from");
  const std::string name = j.get<std::string>();
  const std::filesystem::path full = ContentPath::Resolve(run->loader().contentDir(), name, what);
  run->loader().NoteUse(name);
  out = {name, run->loader().assets().template Get<T>(full.string(),
                                                      [&] { return parse(full, name, *run); })};
}

}  // namespace fb
