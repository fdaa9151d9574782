// The page around the game's module: arguments from the address, saves kept in IndexedDB,
// sound started on the first touch or key, fullscreen, and a canvas that fills the screen.
"use strict";
(function () {
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById("canvas");
  const status = document.getElementById("status");
  let syncing = false;

  // Only these settings come from the address, each as one argument: the address never adds
  // options of its own, and a script or a recording is read only from this site.
  function gameArguments(script, replay) {
    const args = ["--content", "/content", "--save-dir", "/save"];
    if (script) args.push("--script", script);
    if (replay) args.push("--replay", replay);
    for (const name of ["seed", "frames", "seconds"]) {
      const v = params.get(name);
      if (v !== null && /^[0-9]+(\.[0-9]+)?$/.test(v)) args.push("--" + name, v);
    }
    return args;
  }

  // Progress lives in IndexedDB: the game writes its files atomically in memory, and each sync
  // stores what changed in one transaction, so a reload finds the old save or the new one.
  // A sync asked for while one runs follows it, so the last save (the game's end, a hidden
  // page) is never dropped and its callback always runs.
  let again = false, waiting = [];
  function persist(done) {
    if (done) waiting.push(done);
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    again = false;
    const callbacks = waiting;
    waiting = [];
    Module.FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn("floodbite: saving to IndexedDB failed", err);
      for (const cb of callbacks) cb(err);
      if (again || waiting.length) persist();
    });
  }
  window.floodbitePersist = persist;

  function fit() {
    const ratio = window.devicePixelRatio || 1;
    canvas.width = Math.round(canvas.clientWidth * ratio);
    canvas.height = Math.round(canvas.clientHeight * ratio);
  }
  window.addEventListener("resize", fit);
  window.addEventListener("orientationchange", fit);

  function startSound() {
    const sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === "suspended") sdl.audioContext.resume();
  }
  for (const ev of ["pointerdown", "touchstart", "keydown"])
    window.addEventListener(ev, startSound, { capture: true });

  document.getElementById("fullscreen").addEventListener("click", function () {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen().catch(function () {});
    canvas.focus();
  });
  document.addEventListener("visibilitychange", function () {
    if (document.hidden) persist();
  });
  window.addEventListener("pagehide", function () { persist(); });

  window.Module = {
    canvas: canvas,
    print: function (t) { console.log(t); },
    printErr: function (t) { console.warn(t); },
    // Turns the game has played, and when the first began (for bench/web_figures.py).
    postMainLoop: function () {
      if (!window.floodbiteTurns) window.floodbiteFirstTurn = performance.now();
      window.floodbiteTurns = (window.floodbiteTurns || 0) + 1;
    },
    onGameEnd: function (code) {
      window.floodbiteExit = code;
      persist(function () { window.floodbiteSaved = true; });
    },
    onRuntimeInitialized: function () {
      const FS = Module.FS;
      FS.mkdir("/save");
      FS.mount(Module.IDBFS, {}, "/save");
      FS.syncfs(true, async function (err) {
        if (err) console.warn("floodbite: reading saves from IndexedDB failed", err);
        // A file named in the address, fetched from this site into DIR; null when not asked for,
        // false when refused or missing (the status line says why).
        async function fetched(param, dir, fallback) {
          const wanted = params.get(param);
          if (!wanted) return null;
          const url = new URL(wanted, location.href);
          if (url.origin !== location.origin) {
            status.textContent = "The " + param + " must come from this site.";
            return false;
          }
          const response = await fetch(url);
          if (!response.ok) {
            status.textContent = "The " + param + " could not be read: " + response.status;
            return false;
          }
          const bytes = new Uint8Array(await response.arrayBuffer());
          FS.mkdirTree(dir);
          const path = dir + "/" + (url.pathname.split("/").pop() || fallback);
          FS.writeFile(path, bytes);
          return path;
        }
        const script = await fetched("script", "/scripts", "page.scn");
        const replay = await fetched("replay", "/replays", "page.rec");
        if (script === false || replay === false) return;
        status.style.display = "none";
        fit();
        canvas.focus();
        setInterval(persist, 1000);
        // A replay plays through inside this call and returns its status (matched or not); a
        // game goes on in the browser's animation frames and ends through onGameEnd.
        const code = Module.callMain(gameArguments(script, replay));
        if (replay) {
          window.floodbiteReplayStatus = code;
          Module.onGameEnd(code);
        }
      });
    },
  };
})();
