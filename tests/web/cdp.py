#!/usr/bin/env python3
"""Drives headless Chromium over its DevTools pipe (no extra packages): opens a page, waits until
an expression is true, saves a screenshot.

  cdp.py URL OUT.png [--until JS] [--timeout S] [--size 1280x720]
"""
import argparse, base64, json, os, subprocess, sys, time

ap = argparse.ArgumentParser()
ap.add_argument("url"); ap.add_argument("out")
ap.add_argument("--until", default="false"); ap.add_argument("--timeout", type=float, default=60)
ap.add_argument("--size", default="1280x720"); ap.add_argument("--profile", default=None)
a = ap.parse_args()
w, h = a.size.split("x")
r_in, w_in = os.pipe(); r_out, w_out = os.pipe()
args = ["chromium", "--headless=new", "--no-sandbox", "--use-angle=swiftshader",
        "--enable-unsafe-swiftshader", "--remote-debugging-pipe", f"--window-size={w},{h}",
        "--autoplay-policy=no-user-gesture-required"]
if a.profile: args.append(f"--user-data-dir={a.profile}")
proc = subprocess.Popen(args + ["about:blank"], pass_fds=(3, 4),
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                        preexec_fn=lambda: (os.dup2(r_in, 3), os.dup2(w_out, 4)))
os.close(r_in); os.close(w_out)
out = os.fdopen(w_in, "wb"); inp = os.fdopen(r_out, "rb")
buf = b""; seq = 0
def call(method, params=None, session=None):
    global buf, seq
    seq += 1; msg = {"id": seq, "method": method, "params": params or {}}
    if session: msg["sessionId"] = session
    out.write(json.dumps(msg).encode() + b"\0"); out.flush()
    while True:
        while b"\0" not in buf:
            chunk = os.read(inp.fileno(), 1 << 20)
            if not chunk: raise SystemExit("chromium closed the pipe")
            buf += chunk
        line, buf = buf.split(b"\0", 1)
        m = json.loads(line)
        if m.get("method") == "Runtime.consoleAPICalled":
            print("console:", " ".join(str(x.get("value", "")) for x in m["params"]["args"]))
        if m.get("id") == seq:
            if "error" in m: raise SystemExit(f"{method}: {m['error']}")
            return m["result"]
try:
    target = call("Target.createTarget", {"url": "about:blank"})["targetId"]
    session = call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
    call("Runtime.enable", session=session)
    call("Page.navigate", {"url": a.url}, session)
    start = time.time(); ok = False
    while time.time() - start < a.timeout:
        r = call("Runtime.evaluate", {"expression": f"!!({a.until})", "returnByValue": True}, session)
        if r.get("result", {}).get("value"): ok = True; break
        time.sleep(0.25)
    shot = call("Page.captureScreenshot", {"format": "png"}, session)
    open(a.out, "wb").write(base64.b64decode(shot["data"]))
    r = call("Runtime.evaluate", {"expression": "JSON.stringify({exit: window.floodbiteExit, saved: window.floodbiteSaved})", "returnByValue": True}, session)
    print("page:", r["result"].get("value"), "waited %.1f s" % (time.time() - start))
    sys.exit(0 if ok else 1)
finally:
    proc.kill()
