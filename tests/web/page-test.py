#!/usr/bin/env python3
"""page-test.py SITE CONVOY OUT: the web page in Debian's headless chromium, driven over DevTools.
The page is served from SITE on localhost, plays the main menu at a fixed frame time and draws
frame 60; that picture must match the desktop's (CONVOY, the same script in its window) within a
tolerance, and so must the browser's own screenshot of the page. Then the page is played by touch
events alone, as on a phone: PLAY, TRANSPORT, level 1 and the briefing's OK, and level 1 driven by
two fingers at once, with the engine heard. The data folder must be there again after a reload, and with the network cut,
a reload must still start the game from the service worker's cache. The pictures are left in OUT."""
import base64
import functools
import http.server
import importlib.util
import json
import os
import subprocess
import sys
import threading
import time
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from Cdp import Chromium  # noqa: E402

spec = importlib.util.spec_from_file_location("same_picture", os.path.join(HERE, "..", "window", "same-picture-es.py"))
same_picture = importlib.util.module_from_spec(spec)
spec.loader.exec_module(same_picture)

WIDTH, HEIGHT = 960, 640
out_dir = "."
ARGS = "--scene Main_Menu --seed 3 --frame-time 0.0166667"
MENU_SCRIPT = "frames 60\nscreenshot {shot}\nlog menu-shown\n"
# What the page's own script then watches for while the test plays by touch: the script only tells.
TOUCH_SCRIPT = """until scene Level1 timeout 300
until active HUD/ObjectivePanel timeout 300
frames 2
log briefing-shown
until inactive HUD/ObjectivePanel timeout 300
log briefing-closed
{play}
frames 30
log level-complete
wait 1000000
"""
# The reloaded page's script, for shooting level 1 played by touch: it only tells.
SHOOTING_SCRIPT = """until scene Level1 timeout 300
until active HUD/ObjectivePanel timeout 300
frames 30
log shooting-briefing
until inactive HUD/ObjectivePanel timeout 300
until active FpsHUD/Controls timeout 300
frames 30
log shooting-controls
until value WeaponHolder.shotsFired 1 timeout 300
log shot-fired
wait 1000000
"""
# Where the buttons are on the 960x640 design screen, which the page fills at this size.
PLAY, TRANSPORT, LEVEL_1, OK = (480, 333), (280, 330), (140, 258), (480, 455)
GO, RIGHT = (880, 545), (202, 560)
LEFT, BRAKE = (78, 560), (757, 560)
# The driving controls a finger holds for each key the game's autopilot would hold.
CONTROLS = {"up": GO, "down": BRAKE, "left": LEFT, "right": RIGHT}
SETTINGS, EXPORT_SAVE, IMPORT_SAVE, SETTINGS_DONE = (254, 421), (480, 439), (648, 439), (480, 510)
SHOOTING, SHOOTING_1, ADVERT_CLOSE, ARMOURY_PLAY, FIRE = (680, 330), (290, 257), (691, 184), (360, 579), (854, 503)
# Driving turns the view: most of the picture changes, where standing still changes little.
LEAST_MOVED = 0.2
# What a new player's save holds before any level (the desktop's save tests have the same).
STARTING_COINS = 300
# A channel may differ by this much (two software renderers round and smooth edges differently),
# on at most this share of the pixels.
TOLERANCE = 8
MOST_DIFFERENT = 0.005


def differing(a, b):
    """The share of pixels whose colour differs by more than TOLERANCE in a channel."""
    if a[:2] != b[:2]:
        sys.exit(f"pictures of {a[:2]} and {b[:2]} pixels")
    width, height, bpa, bpb = a[0], a[1], a[2], b[2]
    off = sum(1 for ra, rb in zip(a[3], b[3]) for x in range(width)
              if max(abs(ra[x * bpa + c] - rb[x * bpb + c]) for c in range(3)) > TOLERANCE)
    return off / (width * height)


def desktop_menu(convoy, out):
    script = os.path.join(out, "desktop-menu.cvs")
    with open(script, "w") as f:
        f.write("#! " + ARGS + "\n" + MENU_SCRIPT.format(shot=os.path.join(out, "desktop-menu.png")))
    # Only its picture counts here (a sanitizer build is checked for leaks by its own tests).
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", ASAN_OPTIONS="detect_leaks=0")
    run = subprocess.run([os.path.join(HERE, "..", "run-playtest.sh"), convoy, script, os.path.join(out, "desktop-data"),
                          "window"], env=env, capture_output=True, text=True, timeout=300)
    if run.returncode != 0:
        sys.exit(f"the desktop's menu run failed ({run.returncode}):\n{run.stdout}{run.stderr}")
    return os.path.join(out, "desktop-menu.png")


def serve(site):
    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass
    handler = functools.partial(Quiet, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def console_text(event):
    if event["method"] == "Runtime.consoleAPICalled":
        return " ".join(str(a.get("value", "")) for a in event["params"]["args"])
    if event["method"] == "Runtime.exceptionThrown":
        details = event["params"]["exceptionDetails"]
        return "EXCEPTION " + details.get("exception", {}).get("description", details.get("text", ""))
    return None


class Page:
    def __init__(self, browser, log):
        self.browser, self.log, self.lines = browser, log, []

    def wait_line(self, needle, timeout):
        """Waits for a console line containing `needle`; fails on an exception in the page."""
        def match(event):
            text = console_text(event)
            # Marked in the event itself: an id() of a dropped event comes back for a new one.
            if text is None or event.get("read"):
                return False
            event["read"] = True
            self.log.write(text + "\n")
            self.lines.append(text)
            if text.startswith("EXCEPTION"):
                sys.exit("the page threw: " + text)
            return needle in text
        return self.browser.wait_for(match, timeout)

    def read_console(self, seconds):
        """Reads what the page logs for `seconds`; all it logged so far."""
        self.wait_line("\0never\0", seconds)
        return self.lines

    def capture(self, path):
        shot = self.browser.call("Page.captureScreenshot", format="png")
        with open(path, "wb") as f:
            f.write(base64.b64decode(shot["data"]))
        return path

    def tap(self, x, y, ident=1):
        """A finger down and up at a CSS pixel of the page."""
        for kind, points in (("touchStart", [{"x": x, "y": y, "id": ident}]), ("touchEnd", [])):
            self.browser.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)
            time.sleep(0.15)

    def evaluate(self, expression):
        result = self.browser.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        return result.get("result", {}).get("value")


def touch_to_level(page, out, two_fingers=True):
    """Taps through the menus to transport level 1 by touch alone and closes its briefing."""
    for name, at in (("play", PLAY), ("transport", TRANSPORT), ("level 1", LEVEL_1)):
        page.tap(*at)
        time.sleep(1.0)
        if name == "play" and not page.evaluate("document.fullscreenElement !== null"):
            sys.exit("the first tap did not take the page to the whole screen")
    if not page.wait_line("scene Level1 loaded", 60):
        page.capture(os.path.join(out, "page-no-level.png"))
        sys.exit("tapping PLAY, TRANSPORT and 1 did not start level 1 (page-no-level.png)")
    if not page.wait_line("briefing-shown", 300):
        sys.exit("level 1's briefing did not show")
    time.sleep(1.0)  # the panel slides in
    page.capture(os.path.join(out, "page-briefing.png"))
    page.tap(*OK)
    if not page.wait_line("briefing-closed", 30):
        page.capture(os.path.join(out, "page-briefing-stays.png"))
        sys.exit("tapping OK did not close the briefing (page-briefing-stays.png)")
    time.sleep(1.0)
    listen(page)
    standing = same_picture.read_png(page.capture(os.path.join(out, "page-level1.png")))
    print("page: level 1 started by touch, its briefing closed by a tap on OK")
    # Touch emulation makes the browser's main pointer a finger: the page says it is a touch screen,
    # and the driving controls name no keys (page-level1.png).
    if not any("device: a touch screen" in line for line in page.lines):
        sys.exit("the page did not take the touch screen for one")
    if not two_fingers:
        return
    # Two fingers at once, as on a phone: GO held, and the right arrow held for a while with it
    # (a touchEnd lifts every finger, and GO comes down again).
    go = {"x": GO[0], "y": GO[1], "id": 1}
    right = {"x": RIGHT[0], "y": RIGHT[1], "id": 2}
    for kind, points, hold in (("touchStart", [go], 2.0), ("touchStart", [go, right], 1.0),
                               ("touchEnd", [], 0.0), ("touchStart", [go], 1.0), ("touchEnd", [], 0.5)):
        page.browser.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)
        time.sleep(hold)
    moved = differing(same_picture.read_png(page.capture(os.path.join(out, "page-driven.png"))), standing)
    print(f"page: after GO and the right arrow held by two fingers, {moved:.0%} of the picture changed")
    if moved < LEAST_MOVED:
        sys.exit("holding GO did not drive the bus (page-level1.png, page-driven.png)")


# What SDL's Web Audio output hands the browser, watched from here on: the loudest sample since.
LISTEN = """(() => {
  const node = Module.SDL2 && Module.SDL2.audio && Module.SDL2.audio.scriptProcessorNode;
  if (!node) return 'no audio output';
  const fill = node.onaudioprocess;
  window.convoyLoudest = 0;
  node.onaudioprocess = (e) => {
    fill(e);
    for (let c = 0; c < e.outputBuffer.numberOfChannels; ++c) {
      for (const v of e.outputBuffer.getChannelData(c)) window.convoyLoudest = Math.max(window.convoyLoudest, Math.abs(v));
    }
  };
  return 'listening';
})()"""


def listen(page):
    state = page.evaluate(LISTEN)
    if state != "listening":
        sys.exit(f"the page has no sound: {state}")


def sounds(page):
    """The page's sound: its audio context runs (the first tap let it), every sound the game asked
    for was read, and the level's engine was heard."""
    context = page.evaluate("Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'")
    loudest = page.evaluate("window.convoyLoudest")
    lines = page.read_console(0.5)
    unread = [line for line in lines if "audio: cannot" in line or "audio format" in line]
    print(f"page: audio context {context}, loudest sample {loudest:.3f} while driving, "
          f"{len(unread)} sounds not read")
    if context != "running":
        sys.exit(f"the page's audio context is {context}, not running, after the player's taps")
    if unread:
        sys.exit("the page could not read the game's sounds:\n  " + "\n  ".join(unread))
    if not loudest or loudest < 0.001:
        sys.exit("nothing was heard while the bus drove (the engine's sound)")


def drive_to_the_end(page, out):
    """Level 1 played to its complete panel by touch alone: the game's autopilot, advising, says
    which keys it would hold and when it would tap OK; the fingers hold the on-screen controls for
    those keys and tap OK where it shows."""
    held, ids, started = set(), {}, time.time()
    def points(keys):
        return [{"x": CONTROLS[k][0], "y": CONTROLS[k][1], "id": ids.setdefault(k, len(ids) + 1)} for k in sorted(keys)]
    while True:
        event = page.wait_line("autopilot: ", 1.0)
        if event is None:
            recent = "".join(page.lines[-20:])
            if "level-complete" in recent:
                break
            if "level failed" in recent:
                page.capture(os.path.join(out, "page-drive-failed.png"))
                sys.exit("level 1 played by touch failed: " + next(l for l in page.lines if "level failed" in l))
            if time.time() - started > 600:
                page.capture(os.path.join(out, "page-drive-stuck.png"))
                sys.exit("level 1 was not complete after 600 s of touch play (page-drive-stuck.png)")
            continue
        text = console_text(event)
        if "tap OkButton" in text:
            page.tap(*OK, ident=9)
            continue
        if "autopilot: hold " not in text:
            continue
        words = text.split("autopilot: hold ", 1)[1].split()
        wanted = {w for w in words if w in CONTROLS}
        unknown = [w for w in words if w not in CONTROLS and w != "nothing"]
        if unknown:
            sys.exit(f"the autopilot wants keys with no on-screen control: {unknown}")
        # A touchEnd lifts every finger; those still wanted come down again at once, in the same
        # frame of the game's.
        if wanted != held:
            if held:
                page.browser.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
            if wanted:
                page.browser.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=points(wanted))
        held = wanted
    if held:
        page.browser.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    page.capture(os.path.join(out, "page-complete.png"))
    print(f"page: level 1 played to its complete panel by touch in {time.time() - started:.0f} s")


def coins(page, convoy, out, name):
    """The coins of the save file in the page's data folder, read by the desktop's own save tool."""
    data = page.evaluate("FS.analyzePath('/data/Data/GameData').exists ? "
                         "btoa(Array.from(FS.readFile('/data/Data/GameData'), c => String.fromCharCode(c)).join('')) : null")
    if data is None:
        sys.exit("the page's data folder has no save file (Data/GameData)")
    path = os.path.join(out, name)
    with open(path, "wb") as f:
        f.write(base64.b64decode(data))
    tool = os.path.join(os.path.dirname(convoy), "convoy-save")
    dump = subprocess.run([tool, "dump", path], capture_output=True, text=True, timeout=60)
    if dump.returncode != 0:
        sys.exit(f"the page's save file is not the desktop's ({path}): {dump.stdout}{dump.stderr}")
    return json.loads(dump.stdout)["coins"]


def save_file(page):
    return bytes(page.evaluate("Array.from(FS.readFile('/data/Data/GameData'))"))


def export_and_import(page, out):
    """EXPORT SAVE in the settings downloads the save file's own bytes; IMPORT SAVE refuses a
    damaged file (the save unchanged) and takes the exported one back."""
    downloads = os.path.join(out, "downloads")
    os.makedirs(downloads, exist_ok=True)
    for name in os.listdir(downloads):
        os.remove(os.path.join(downloads, name))
    page.browser.call("Browser.setDownloadBehavior", behavior="allow", downloadPath=downloads)
    page.browser.call("Page.setInterceptFileChooserDialog", enabled=True)
    page.tap(*SETTINGS)
    time.sleep(1.0)
    page.tap(*EXPORT_SAVE)
    exported = os.path.join(downloads, "Convoy-save.dat")
    deadline = time.time() + 20
    while not os.path.exists(exported) and time.time() < deadline:
        time.sleep(0.2)
    time.sleep(0.5)
    page.capture(os.path.join(out, "page-exported.png"))
    save = save_file(page)
    if not os.path.exists(exported):
        sys.exit("EXPORT SAVE downloaded nothing (page-exported.png)")
    with open(exported, "rb") as f:
        if f.read() != save:
            sys.exit("the exported save is not the save file's own bytes")
    damaged = os.path.join(out, "damaged-save.dat")
    with open(damaged, "wb") as f:
        f.write(save[: len(save) // 2])
    for path, expected in ((damaged, "is damaged"), (exported, "coins")):
        page.tap(*IMPORT_SAVE)
        chooser = page.browser.wait_for(lambda e: e["method"] == "Page.fileChooserOpened", 10)
        if chooser is None:
            sys.exit("IMPORT SAVE opened no file chooser")
        page.browser.call("DOM.setFileInputFiles", files=[path], backendNodeId=chooser["params"]["backendNodeId"])
        said = page.wait_line("save import: ", 20)
        if said is None or expected not in console_text(said):
            page.capture(os.path.join(out, "page-import.png"))
            sys.exit(f"importing {os.path.basename(path)} did not say '{expected}' (page-import.png): {said and console_text(said)}")
        if save_file(page) != save:
            sys.exit(f"importing {os.path.basename(path)} changed the save's record")
    page.capture(os.path.join(out, "page-imported.png"))
    page.browser.call("Page.setInterceptFileChooserDialog", enabled=False)
    page.tap(*SETTINGS_DONE)
    time.sleep(1.0)
    print("page: EXPORT SAVE downloaded the save file's bytes; IMPORT SAVE refused a damaged file and took the export back")


def shoot_by_touch(page, out):
    """Shooting level 1 started by touch from the reloaded menu, and a shot fired by a tap on FIRE."""
    for name, at in (("play", PLAY), ("shooting", SHOOTING), ("shooting 1", SHOOTING_1)):
        page.tap(*at)
        time.sleep(1.0)
    # The armoury may be behind an advert, which its CLOSE takes away; then PLAY.
    for attempt in range(6):
        page.tap(*ARMOURY_PLAY)
        if page.wait_line("scene Level1 loaded", 3):
            break
        page.capture(os.path.join(out, f"page-armoury-{attempt}.png"))
        page.tap(*ADVERT_CLOSE)
        time.sleep(1.0)
    else:
        sys.exit("tapping PLAY, SHOOTING, 1 and the armoury's PLAY did not start shooting level 1 (page-armoury-*.png)")
    if not page.wait_line("shooting-briefing", 120):
        sys.exit("shooting level 1's briefing did not show")
    page.capture(os.path.join(out, "page-shooting-briefing.png"))
    page.tap(*OK)
    if not page.wait_line("shooting-controls", 60):
        page.capture(os.path.join(out, "page-shooting-no-controls.png"))
        sys.exit("shooting level 1's controls did not show after OK (page-shooting-no-controls.png)")
    page.capture(os.path.join(out, "page-shooting.png"))
    # FIRE held a moment, as a thumb does (the carbine fires while it is held).
    fire = {"x": FIRE[0], "y": FIRE[1], "id": 1}
    page.browser.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[fire])
    time.sleep(1.0)
    page.browser.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    if not page.wait_line("shot-fired", 10):
        page.capture(os.path.join(out, "page-no-shot.png"))
        sys.exit("a finger held on FIRE fired no shot (page-no-shot.png)")
    page.capture(os.path.join(out, "page-shot.png"))
    print("page: shooting level 1 started by touch, a shot fired by a finger on FIRE")


def data_files(page):
    """The data folder's files and their sizes, as the page's file system holds them."""
    return page.evaluate("Object.fromEntries(FS.readdir('/data').filter(n => n[0] != '.')"
                         ".filter(n => FS.isFile(FS.stat('/data/' + n).mode))"
                         ".map(n => [n, FS.stat('/data/' + n).size]))")


def kept_after_reload(page, port, then=""):
    """What the game wrote in its data folder is there again after the page is reloaded (which
    plays the script `then`)."""
    before = data_files(page)
    page.evaluate("new Promise(done => FS.syncfs(false, done))")
    time.sleep(1.0)
    query = urllib.parse.urlencode({"args": "--scene Main_Menu", **({"script": then} if then else {})})
    page.browser.call("Page.navigate", url=f"http://127.0.0.1:{port}/index.html?{query}")
    if not page.wait_line("scene Main_Menu loaded", 60):
        sys.exit("the reloaded page did not show the menu")
    after = data_files(page)
    print(f"page: data folder before the reload {before}, after it {after}")
    lost = [name for name in before if name not in after and name != "convoy.lock"]
    if not before or lost:
        sys.exit(f"the data folder did not survive the reload: {lost or 'nothing was written'}")


def starts_offline(page, port, server):
    """Once the service worker keeps the game, a reload with the server gone still starts it."""
    ready = page.evaluate("navigator.serviceWorker.ready.then(r => r.active ? r.active.state : 'none')")
    if ready != "activated":
        sys.exit(f"the page's service worker is not active ({ready})")
    # The network cut as a player meets it: nothing answers at the page's address any more.
    server.shutdown()
    server.server_close()
    page.browser.call("Page.navigate", url=f"http://127.0.0.1:{port}/index.html?args=--scene%20Main_Menu")
    if not page.wait_line("scene Main_Menu loaded", 60):
        page.capture(os.path.join(out_dir, "page-offline.png"))
        sys.exit("with the network cut, the reloaded page did not start (page-offline.png)")
    # The cut is real: what the cache does not hold cannot be fetched (the server would say 404).
    cut = page.evaluate("fetch('not-kept.txt').then(r => 'answered ' + r.status, e => 'cut')")
    if cut != "cut":
        sys.exit(f"the network was not cut for the page: a file the cache lacks was {cut}")
    print("page: started again with the network cut, from the service worker's cache")


# With --play-level-1 (make web-test; not yet proven steady enough for make test) the page's script has the autopilot advise
# the fingers to the complete panel, and the level's coins are checked in the save after the
# reload.
PLAY_LEVEL = """autopilot advise
until active HUD/CompletePanel timeout 600"""


def main():
    global out_dir
    play_level = "--play-level-1" in sys.argv
    site, convoy, out = [a for a in sys.argv[1:] if a != "--play-level-1"][:3]
    out_dir = out
    os.makedirs(out, exist_ok=True)
    reference = same_picture.read_png(desktop_menu(convoy, out))
    server = serve(site)
    port = server.server_address[1]
    browser = Chromium(WIDTH, HEIGHT)
    log = open(os.path.join(out, "page-console.log"), "w")
    try:
        page = Page(browser, log)
        browser.call("Runtime.enable")
        browser.call("Page.enable")
        browser.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT, deviceScaleFactor=1, mobile=False)
        browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        script = MENU_SCRIPT.format(shot="/menu.png") + TOUCH_SCRIPT.format(play=PLAY_LEVEL if play_level else "")
        query = urllib.parse.urlencode({"args": ARGS, "script": script})
        started = time.time()
        browser.call("Page.navigate", url=f"http://127.0.0.1:{port}/index.html?{query}")
        if not page.wait_line("scene Main_Menu loaded", 60):
            sys.exit("the page did not load the main menu within 60 s (console in page-console.log)")
        loaded = time.time() - started
        if not page.wait_line("menu-shown", 60):
            sys.exit("the page did not play 60 frames of the menu within 60 s")
        print(f"page: menu loaded {loaded:.2f} s after the navigation, 60 frames after {time.time() - started:.2f} s")
        drawn = page.evaluate("btoa(String.fromCharCode.apply(null, FS.readFile('/menu.png')))")
        with open(os.path.join(out, "page-menu.png"), "wb") as f:
            f.write(base64.b64decode(drawn))
        shown = page.capture(os.path.join(out, "page-shown.png"))
        frame60 = differing(same_picture.read_png(os.path.join(out, "page-menu.png")), reference)
        later = differing(same_picture.read_png(shown), reference)
        print(f"page: frame 60 differs from the desktop's in {frame60:.2%} of the pixels, "
              f"the browser's screenshot in {later:.2%}")
        if frame60 > MOST_DIFFERENT or later > MOST_DIFFERENT:
            sys.exit("the page's menu is not the desktop's (pictures in " + out + ")")
        # The level played to its end starts where the briefing leaves the bus, as a player's does.
        touch_to_level(page, out, two_fingers=not play_level)
        if play_level:
            drive_to_the_end(page, out)
            earned = coins(page, convoy, out, "save-complete")
        sounds(page)
        kept_after_reload(page, port, SHOOTING_SCRIPT)
        if play_level:
            kept = coins(page, convoy, out, "save-reloaded")
            print(f"page: {earned} coins in the save at the complete panel, {kept} after the reload")
            if kept != earned or earned <= STARTING_COINS:
                sys.exit(f"the level's coins are not in the save after the reload ({earned}, then {kept})")
        export_and_import(page, out)
        shoot_by_touch(page, out)
        starts_offline(page, port, server)
    finally:
        log.close()
        browser.close()
        server.shutdown()
        server.server_close()
    print("page-test: passed")


if __name__ == "__main__":
    main()
