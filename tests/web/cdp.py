#!/usr/bin/env python3
"""Headless Chromium over its DevTools pipe (no extra packages), and the site served on 127.0.0.1.

As a program: opens a page of the site, waits until an expression is true, saves a screenshot.

  cdp.py URL OUT.png [--until JS] [--timeout S] [--size 1280x720]

As a module (tests/web/run): Site serves build-web/game/site at / and the repo's tests/ at /tests/;
Browser drives one page of one Chromium and keeps what the page printed.
"""
import argparse, base64, functools, http.server, json, os, struct, subprocess, sys, tempfile
import threading, time, zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


class Site:
    """The page's folder on a free port of 127.0.0.1, with the repo's tests/ beside it."""

    def __init__(self, site_dir):
        tests = os.path.join(ROOT, "tests")

        class Handler(http.server.SimpleHTTPRequestHandler):
            def translate_path(self, path):
                path = path.split("?", 1)[0]
                if path.startswith("/tests/"):
                    return os.path.join(tests, os.path.normpath(path[7:]).lstrip("./"))
                return super().translate_path(path)

            def log_message(self, *args):
                pass

        handler = functools.partial(Handler, directory=site_dir)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def close(self):
        self.server.shutdown()


class Browser:
    """One headless Chromium with one page; console lines and uncaught exceptions are kept in
    `lines` (and echoed when `echo`)."""

    def __init__(self, size="1280x720", profile=None, echo=True):
        self.w, self.h = (int(v) for v in size.split("x"))
        self.echo = echo
        self.lines = []
        self._profile = None if profile else tempfile.TemporaryDirectory(prefix="floodbite-chromium-")
        r_in, w_in = os.pipe()
        r_out, w_out = os.pipe()
        # SwiftShader is Chromium's own software GL: WebGL 2 without a GPU or a display.
        args = ["chromium", "--headless=new", "--no-sandbox", "--use-angle=swiftshader",
                "--enable-unsafe-swiftshader", "--remote-debugging-pipe",
                f"--window-size={self.w},{self.h}", "--autoplay-policy=no-user-gesture-required",
                "--no-first-run", "--disable-background-timer-throttling",
                "--disable-renderer-backgrounding",
                f"--user-data-dir={profile or self._profile.name}"]
        self.proc = subprocess.Popen(args + ["about:blank"], pass_fds=(3, 4),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                     preexec_fn=lambda: (os.dup2(r_in, 3), os.dup2(w_out, 4)))
        os.close(r_in)
        os.close(w_out)
        self._out = os.fdopen(w_in, "wb")
        self._in = os.fdopen(r_out, "rb")
        self._buf = b""
        self._seq = 0
        target = self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        self.session = self.call("Target.attachToTarget",
                                 {"targetId": target, "flatten": True})["sessionId"]
        for domain in ("Runtime", "Log", "Page"):
            self.call(domain + ".enable", session=self.session)
        # The page is exactly SIZE, as the desktop window is: touches land where a script expects.
        self.call("Emulation.setDeviceMetricsOverride",
                  {"width": self.w, "height": self.h, "deviceScaleFactor": 1, "mobile": False},
                  self.session)
        self.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5},
                  self.session)

    def _note(self, text):
        self.lines.append(text)
        if self.echo:
            print("  page:", text, flush=True)

    def _event(self, m):
        method, p = m.get("method"), m.get("params", {})
        if method == "Runtime.consoleAPICalled":
            self._note(" ".join(str(a.get("value", a.get("description", ""))) for a in p["args"]))
        elif method == "Runtime.exceptionThrown":
            d = p["exceptionDetails"]
            self._note("exception: " + (d.get("exception", {}).get("description") or d.get("text")))
        elif method == "Log.entryAdded" and p["entry"].get("level") == "error":
            self._note("error: " + p["entry"].get("text", ""))

    def _read(self, block=True):
        while b"\0" not in self._buf:
            chunk = os.read(self._in.fileno(), 1 << 20)
            if not chunk:
                raise SystemExit("chromium closed the pipe")
            self._buf += chunk
        line, self._buf = self._buf.split(b"\0", 1)
        return json.loads(line)

    def call(self, method, params=None, session=None):
        self._seq += 1
        msg = {"id": self._seq, "method": method, "params": params or {}}
        if session or (session is None and hasattr(self, "session")):
            msg["sessionId"] = session or self.session
        self._out.write(json.dumps(msg).encode() + b"\0")
        self._out.flush()
        while True:
            m = self._read()
            if "method" in m:
                self._event(m)
            if m.get("id") == self._seq:
                if "error" in m:
                    raise RuntimeError(f"{method}: {m['error']}")
                return m["result"]

    def eval(self, expression):
        r = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                           "awaitPromise": True})
        if "exceptionDetails" in r:
            raise RuntimeError(f"{expression}: {r['exceptionDetails'].get('text')}")
        return r.get("result", {}).get("value")

    def navigate(self, url):
        self.call("Page.navigate", {"url": url})

    def wait(self, expression=None, line=None, timeout=60, since=0):
        """Until EXPRESSION is true or the page printed a line holding LINE (at `lines[since]` or
        later); False on timeout."""
        start, seen = time.time(), since
        while time.time() - start < timeout:
            # Each call also reads what the page printed meanwhile.
            if self.eval(f"!!({expression or 'false'})"):
                return True
            if line is not None and any(line in l for l in self.lines[seen:]):
                return True
            time.sleep(0.1)
        return False

    def screenshot(self, path):
        data = base64.b64decode(self.call("Page.captureScreenshot", {"format": "png"})["data"])
        with open(path, "wb") as f:
            f.write(data)
        return data

    def touch(self, kind, points):
        """kind: touchStart, touchMove, touchEnd; points: [(id, x, y), ...] the fingers down."""
        self.call("Input.dispatchTouchEvent",
                  {"type": kind, "touchPoints": [{"x": x, "y": y, "id": i} for i, x, y in points]})

    def resize(self, w, h, mobile):
        """The page at WxH, as a phone (touch, mobile viewport) when MOBILE."""
        self.call("Emulation.setDeviceMetricsOverride",
                  {"width": w, "height": h, "deviceScaleFactor": 1, "mobile": mobile})

    def click(self, x, y):
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent",
                      {"type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})

    def close(self):
        self.proc.kill()
        self.proc.wait()
        if self._profile:
            self._profile.cleanup()


def png_pixels(data):
    """(width, height, rows of RGB tuples' flat bytes) of an 8-bit RGB or RGBA PNG."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, w = 8, b"", 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, color, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and color in (2, 6) and not interlace, "unsupported PNG"
            bpp = 3 if color == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw, stride, prev, rows = zlib.decompress(idat), w * bpp, bytearray(w * bpp), []
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return w, h, bpp, rows


def picture_stats(data, step=4):
    """Spread of brightness (standard deviation, 0-255) and the share of distinct colours in a
    sample of every STEP-th pixel: a blank or one-colour canvas has neither."""
    w, h, bpp, rows = png_pixels(data)
    values, colours = [], set()
    for y in range(0, h, step):
        r = rows[y]
        for x in range(0, w, step):
            px = r[x * bpp:x * bpp + 3]
            values.append((px[0] * 299 + px[1] * 587 + px[2] * 114) / 1000)
            colours.add(bytes(px))
    mean = sum(values) / len(values)
    sd = (sum((v - mean) ** 2 for v in values) / len(values)) ** 0.5
    return sd, len(colours)


if __name__ == "__main__":
    ap = argparse.ArgumentParser()
    ap.add_argument("url")
    ap.add_argument("out")
    ap.add_argument("--until", default="false")
    ap.add_argument("--timeout", type=float, default=60)
    ap.add_argument("--size", default="1280x720")
    ap.add_argument("--profile", default=None)
    a = ap.parse_args()
    b = Browser(a.size, a.profile)
    try:
        b.navigate(a.url)
        start = time.time()
        ok = b.wait(a.until, timeout=a.timeout)
        b.screenshot(a.out)
        print("page:", b.eval("JSON.stringify({exit: window.floodbiteExit, saved: window.floodbiteSaved})"),
              "waited %.1f s" % (time.time() - start))
        sys.exit(0 if ok else 1)
    finally:
        b.close()
