// Under Node.js the module is a command-line program like the native one.
if (typeof process === "object" && process.versions && process.versions.node) {
  // Node's fetch cannot read a file path: the module loads its .wasm from disk instead.
  globalThis.fetch = undefined;
  // The program sees the real environment (FLOODBITE_CONTENT, XDG_DATA_HOME, TMPDIR, ...).
  Module["preRun"] = (Module["preRun"] || []).concat(function () {
    Object.assign(ENV, process.env);
  });
}
