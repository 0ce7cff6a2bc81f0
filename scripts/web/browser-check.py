#!/usr/bin/env python3
"""Plays the browser build in headless chromium and checks what it shows.

    scripts/web/browser-check.py SITE OUT

SITE is build-web/site (scripts/build-web.sh); OUT gets the screenshots.
The site is served on 127.0.0.1 and chromium driven over a pipe
(chromium.py). Checked, in order: the settings panel
shows, Enter starts the game (with volumes moved on the panel), the maker's logo, the menu (a canvas with
more than 5,000 colours), ENTER shows "DAY 1", the arrow keys move the view
and never scroll the page, ESC shows "GAME OVER", the panel of the reloaded
page shows the volumes chosen (the settings file in the browser's storage),
and no console error or uncaught exception on the way. The game's state is read through the page's
status call; every wait is for what the page shows, with a limit only for
a page that never gets there, and a key is held until the page shows what
it does (the software renderer's frames are slow, and the game reads its
keys once a frame).

Exit status: 0 all passed, 1 a check failed.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

from chromium import Browser, serve

LIMIT_SECONDS = 180  # a page that has not got there by then never will
# Volumes set on the panel before play, read back from the reloaded page's.
CHOSEN_VOLUMES = {"music": "40", "sound": "65"}

def colours(path):
    return int(subprocess.check_output(["identify", "-format", "%k", path]))


def changed_share(a, b):
    """The share of pixels that differ by more than a tenth of the range."""
    run = subprocess.run(["compare", "-metric", "AE", "-fuzz", "10%", a, b, "null:"],
                         capture_output=True, text=True)
    width, height = map(int, subprocess.check_output(["identify", "-format", "%w %h", a]).split())
    return float(run.stderr.split()[0]) / (width * height)


class Check:
    def __init__(self, browser, out):
        self.browser = browser
        self.out = out
        self.failures = []

    def wait_for(self, what, predicate):
        deadline = time.monotonic() + LIMIT_SECONDS
        while time.monotonic() < deadline:
            value = predicate()
            if value:
                return value
            time.sleep(0.1)
        raise RuntimeError(f"the page never showed {what}")

    def show_settings(self, url):
        self.browser.call("Page.navigate", {"url": url})
        self.wait_for("the settings panel", lambda: self.browser.evaluate(
            "!!document.getElementById('settings') && !document.getElementById('settings').hidden"))

    def hold(self, key, code, key_code, what, predicate, text=None):
        """Holds a key down until the page shows what it does."""
        self.browser.key("keyDown", key, code, key_code, text)
        try:
            return self.wait_for(what, predicate)
        finally:
            self.browser.key("keyUp", key, code, key_code)

    def volumes(self):
        return self.browser.evaluate(
            "Object.fromEntries(['music', 'sound'].map((id) => [id, document.getElementById(id).value]))")

    def status(self):
        return self.browser.evaluate(
            "typeof Module !== 'undefined' && Module.calledRun && Module.ccall"
            " ? Module.ccall('pp_web_status', 'string', [], []) : ''") or ""

    def canvas(self):
        """The canvas's place on the page (not the window, should it scroll)."""
        return self.browser.evaluate(
            "(() => { const r = document.getElementById('canvas').getBoundingClientRect();"
            " return {x: r.x + scrollX, y: r.y + scrollY, width: r.width, height: r.height}; })()")

    def shot(self, name):
        path = os.path.join(self.out, name + ".png")
        self.browser.screenshot(path, self.canvas())
        return path

    def expect(self, condition, what):
        print(("ok   " if condition else "FAIL ") + what)
        if not condition:
            self.failures.append(what)


def run(site, out):
    os.makedirs(out, exist_ok=True)
    server = serve(site)
    profile = tempfile.mkdtemp(prefix="pp-chromium-")
    # A window that holds the whole page, as a player's would.
    browser = Browser(profile, window_size=(800, 700))
    check = Check(browser, out)
    try:
        browser.open_page()
        url = f"http://127.0.0.1:{server.server_port}/index.html"
        check.show_settings(url)
        rect = check.canvas()
        check.shot("1-settings")
        check.expect(rect["width"] == 640 and rect["height"] == 480, "the canvas is 640 x 480")
        for slider, value in CHOSEN_VOLUMES.items():
            browser.evaluate(f"(() => {{ const s = document.getElementById('{slider}'); s.value = '{value}';"
                             " s.dispatchEvent(new Event('input')); })()")

        # Play has the focus.
        check.hold("Enter", "Enter", 13, "the logo", lambda: check.status().startswith("gsIntro "), "\r")
        logo = check.wait_for("the logo drawn", lambda: (lambda p: p if colours(p) > 16 else None)(
            check.shot("2-logo")))
        check.expect(bool(logo), "the maker's logo shows")

        # The menu takes ENTER once it has faded in (step 1).
        check.wait_for("the menu", lambda: check.status().startswith("gsMenu 1|"))
        menu_colours = check.wait_for("the menu drawn", lambda: (lambda n: n if n > 5000 else None)(
            colours(check.shot("3-menu"))))
        check.expect(menu_colours > 5000, f"the menu shows {menu_colours} colours (> 5000)")

        caption = check.hold("Enter", "Enter", 13, '"DAY 1"',
                             lambda: (lambda s: s if s.endswith("|DAY 1") else None)(check.status()), "\r")
        check.shot("4-day-1")
        check.expect(caption.endswith("|DAY 1"), 'ENTER shows "DAY 1"')

        check.wait_for("play", lambda: check.status().startswith("gsPlay "))
        still = check.shot("5-before-turning")
        turned = check.hold("ArrowLeft", "ArrowLeft", 37, "the view turning", lambda: (
            lambda p: p if changed_share(still, p) > 0.2 else None)(check.shot("6-turning")))
        browser.press("ArrowDown", "ArrowDown", 40)
        browser.press(" ", "Space", 32, " ")
        check.expect(bool(turned), f"the arrow keys turn the view ({changed_share(still, turned):.0%} changed)")
        scrolled = browser.evaluate("window.scrollY")
        check.expect(scrolled == 0, f"the page did not scroll on the arrows and Space (scrollY {scrolled})")

        check.hold("Escape", "Escape", 27, '"GAME OVER"', lambda: check.status().endswith("|GAME OVER"))
        check.shot("7-game-over")
        check.expect(True, 'ESC shows "GAME OVER"')

        check.show_settings(url)
        check.shot("8-settings-again")
        check.expect(check.volumes() == CHOSEN_VOLUMES,
                     f"the reloaded panel shows the chosen volumes ({check.volumes()})")
    except RuntimeError as error:
        check.expect(False, str(error))
    finally:
        errors = browser.errors()
        browser.close()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    check.expect(not errors, "no console error" + "".join("\n     " + e for e in errors))
    print(f"screenshots: {out}")
    return 1 if check.failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(run(sys.argv[1], sys.argv[2]))
