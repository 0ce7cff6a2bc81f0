#!/usr/bin/env python3
"""The browser build's figures, each against a baseline in the same run.

    bench/web/web_bench.py SITE NATIVE_BUILD [ROUNDS]

SITE is build-web/site (scripts/build-web.sh), NATIVE_BUILD the desktop
build (build/) for the flight's baseline. Printed:

  download   what a player's browser fetches (module, JavaScript, packed
             font, gamedata.dts), each gzip -9 as a server would send it;
             aim: at most 6 MB in all.
  start      navigation to the game's first drawn frame (index.html?play:
             the saved settings, no panel), against a bare WebGL 2 page
             (bare.html: a context, one program, one triangle) in the same
             browser; the median of ROUNDS fresh tabs each (default 5), the
             HTTP cache off; aim: at most 2 times the bare page.
  flight     the menu flight's frames per second in the page at 640 x 480
             (frame rate not capped by the display), against the desktop's
             pp_bench_game_flight at 640 x 480 in the same run.

Headless chromium draws with SwiftShader, the desktop with llvmpipe: both
software rasterisers on this machine's processors.
"""
import gzip
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "web"))
from chromium import Browser, serve  # noqa: E402

DOWNLOAD = ["PattyPanic.wasm", "PattyPanic.js", "PattyPanic.data", "gamedata.dts", "index.html",
            "page.js", "page.css"]
BARE_PAGE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "bare.html")
FLIGHT_SECONDS = 10
UNCAPPED = ("--disable-gpu-vsync", "--disable-frame-rate-limit")


def download_sizes(site):
    total = 0
    for name in DOWNLOAD:
        with open(os.path.join(site, name), "rb") as file:
            size = len(gzip.compress(file.read(), 9))
        total += size
        print(f"download  {name:18s} {size / 1e6:7.2f} MB gzip")
    print(f"download  total              {total / 1e6:7.2f} MB gzip (aim: at most 6 MB)")


def wait_for(browser, expression, limit=180):
    deadline = time.monotonic() + limit
    while time.monotonic() < deadline:
        value = browser.evaluate(expression)
        if value:
            return value
        time.sleep(0.05)
    raise RuntimeError(f"never true: {expression}")


def first_frame_ms(browser, url):
    """Navigation start to the page's first drawn frame, in a fresh tab."""
    browser.open_page()
    browser.call("Network.setCacheDisabled", {"cacheDisabled": True})
    browser.call("Page.navigate", {"url": url})
    return wait_for(browser, "window.ppFirstFrame")


def start_times(port, rounds, profile):
    base = f"http://127.0.0.1:{port}"
    game, bare = [], []
    browser = Browser(profile)
    try:
        for _ in range(rounds):
            game.append(first_frame_ms(browser, f"{base}/index.html?play"))
            bare.append(first_frame_ms(browser, f"{base}/bare.html"))
    finally:
        browser.close()
    game_ms, bare_ms = statistics.median(game), statistics.median(bare)
    print(f"start     game {game_ms:7.0f} ms, bare WebGL 2 page {bare_ms:5.0f} ms:"
          f" {game_ms / bare_ms:.2f} x (aim: at most 2 x; median of {rounds})")


def page_flight_fps(port, profile):
    browser = Browser(profile, window_size=(640, 480), extra_flags=UNCAPPED)
    try:
        browser.open_page()
        browser.call("Page.navigate", {"url": f"http://127.0.0.1:{port}/index.html?play"})
        wait_for(browser, "window.ppFirstFrame && Module.ccall('pp_web_status', 'string', [], [])"
                          ".startsWith('gsMenu 1|')")
        # Frames counted as the main loop's: one animation callback each.
        browser.evaluate("window.ppFrames = 0; (function count() { ppFrames++;"
                         " requestAnimationFrame(count); })()")
        start = time.monotonic()
        time.sleep(FLIGHT_SECONDS)
        frames = browser.evaluate("window.ppFrames")
        return frames / (time.monotonic() - start)
    finally:
        browser.close()


def native_flight_fps(native):
    output = subprocess.run([os.path.join(native, "bin", "pp_bench_game_flight"),
                             os.path.join(native, "bin", "gamedata.dts")],
                            capture_output=True, text=True, check=True,
                            env={**os.environ, "SDL_VIDEODRIVER": "offscreen"}).stdout
    # Its table's row: "viewport  game  baseline  ratio ...", the game in frames a second.
    match = re.search(r"^\s*640x480\s+([\d.]+)/s", output, re.MULTILINE)
    if not match:
        raise RuntimeError("pp_bench_game_flight printed no 640x480 figure:\n" + output)
    return float(match.group(1)), output


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    site, native = sys.argv[1], sys.argv[2]
    rounds = int(sys.argv[3]) if len(sys.argv) == 4 else 5
    download_sizes(site)
    served = tempfile.mkdtemp(prefix="pp-web-bench-")
    profile = tempfile.mkdtemp(prefix="pp-chromium-")
    try:
        for name in os.listdir(site):
            os.symlink(os.path.abspath(os.path.join(site, name)), os.path.join(served, name))
        shutil.copy(BARE_PAGE, served)
        server = serve(served)
        start_times(server.server_port, rounds, profile)
        page_fps = page_flight_fps(server.server_port, profile)
        native_fps, _ = native_flight_fps(native)
        print(f"flight    page {page_fps:6.1f} fps, desktop {native_fps:6.1f} fps at 640x480:"
              f" {page_fps / native_fps:.2f} of the desktop's")
        server.shutdown()
    finally:
        shutil.rmtree(served, ignore_errors=True)
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    main()
