"""The page in Debian's chromium, driven through chromedriver by Debian's selenium.

    /usr/bin/python3 browser.py URL TITLE_A.rgb TITLE_B.rgb SCREENSHOT.png

The two native frames of the title scene (raw RGB, 320 x 240) give the title picture's pixels
(equal and not black in both) and what they must show.
"""
import base64
import json
import os
import sys
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

WIDTH, HEIGHT = 320, 240
failures = 0


def check(ok, what):
    global failures
    print(f"{'ok' if ok else 'FAIL'}: {what}", flush=True)
    if not ok:
        failures += 1


def start_browser(init_script):
    options = webdriver.ChromeOptions()
    options.binary_location = os.environ.get("LUMIROLL_CHROMIUM", "/usr/bin/chromium")
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--autoplay-policy=user-gesture-required"):
        options.add_argument(argument)
    # The console, and every request the page makes (the network events of the performance log).
    options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
    driver = webdriver.Chrome(service=Service(os.environ.get("LUMIROLL_CHROMEDRIVER", "/usr/bin/chromedriver")),
                              options=options)
    driver.set_script_timeout(30)
    # The page's area 960 x 720, 3x the frame: the window's size counts the browser's own bars.
    inner_width, inner_height = driver.execute_script("return [innerWidth, innerHeight];")
    outer = driver.get_window_size()
    driver.set_window_size(outer["width"] + 960 - inner_width, outer["height"] + 720 - inner_height)
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": init_script})
    return driver


def console_errors(driver):
    return [entry["message"] for entry in driver.get_log("browser") if entry["level"] == "SEVERE"]


def requests_made(driver):
    urls = []
    for entry in driver.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        if message["method"] == "Network.requestWillBeSent":
            url = message["params"]["request"]["url"]
            if url.startswith(("http:", "https:")):
                urls.append(url)
    return urls


def press(driver, key):
    ActionChains(driver).send_keys(key).perform()


def wait_for(driver, script, seconds=20):
    try:
        WebDriverWait(driver, seconds, poll_frequency=0.05).until(lambda d: d.execute_script(script))
        return True
    except Exception:
        return False


def show_ms(driver):
    return driver.execute_script("return Module._lumirollShowMs();")


def canvas(driver):
    """The show's time and the canvas's RGBA bytes."""
    frame = driver.execute_script("""
        const c = document.getElementById("screen");
        const bytes = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
        let text = "";
        for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode(...bytes.subarray(i, i + 8192));
        return { ms: Module._lumirollShowMs(), pixels: btoa(text) };
    """)
    return frame["ms"], base64.b64decode(frame["pixels"])


# The loudest moment of the output over `ms`, as RMS of the analyser's window.
LOUDNESS = """
    window.loudness = async (ms) => {
      const data = new Float32Array(window.analyser.fftSize);
      let loudest = 0;
      for (const end = performance.now() + ms; performance.now() < end;) {
        window.analyser.getFloatTimeDomainData(data);
        loudest = Math.max(loudest, Math.sqrt(data.reduce((sum, v) => sum + v * v, 0) / data.length));
        await new Promise((resolve) => setTimeout(resolve, 20));
      }
      return loudest;
    };
"""


def loudness(driver, ms):
    return driver.execute_script("return window.loudness(arguments[0]);", ms)


# Every frame the page presents, with its time.
COUNT_FRAMES = """
    window.presented = [];
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...rest) {
      window.presented.push(performance.now());
      return put.apply(this, rest);
    };
"""


def main(url, title_a, title_b, screenshot):
    with open(title_a, "rb") as f:
        a = f.read()
    with open(title_b, "rb") as f:
        b = f.read()
    driver = start_browser(COUNT_FRAMES)
    try:
        driver.get(url)
        wait_for(driver, "return !document.getElementById('prompt').hidden;")
        loaded = requests_made(driver)  # what the page loads on its way up

        # Before the click: a black frame, the clock standing, no sound.
        ms_before, before = canvas(driver)
        time.sleep(1)
        ms_still, still = canvas(driver)
        black = all(v == 0 for i, v in enumerate(before) if i % 4 != 3)
        check(black and before == still, "before the click the canvas is black and stays so")
        check(ms_still == 0 and driver.execute_script("return Module.lumirollAudio.context === null;"),
              "before the click the clock stands and no audio context exists")
        icon = driver.execute_script("""
            const image = new Image();
            image.src = document.querySelector("link[rel=icon]").href;
            return image.decode().then(() => image.naturalWidth + "x" + image.naturalHeight, () => "none");
        """)
        check(icon == "32x32", f"the page carries its icon ({icon})")
        prompt = driver.find_element("id", "prompt")
        check(prompt.is_displayed() and prompt.text == "click or press a key to start",
              "the page asks for a click or a key")

        actions = ActionBuilder(driver)
        actions.pointer_action.move_to_location(480, 360).click()
        actions.perform()
        wait_for(driver, "return Module._lumirollShowMs() >= 1;")
        check(not prompt.is_displayed(), "the prompt goes with the click")
        state = driver.execute_script(
            "return Module.lumirollAudio.context && Module.lumirollAudio.context.state;")
        check(state == "running", f"the audio context runs after the click ({state})")
        driver.execute_script("""
            const audio = Module.lumirollAudio;
            window.analyser = audio.context.createAnalyser();
            window.analyser.fftSize = 2048;
            audio.node.connect(window.analyser);
        """ + LOUDNESS)

        # The title at full brightness: its pixels as the native program draws them.
        wait_for(driver, "return Module._lumirollShowMs() >= 4000;")
        title_ms, title = canvas(driver)
        compared = differing = 0
        for i in range(WIDTH * HEIGHT):
            native = a[3 * i:3 * i + 3]
            if native == b"\0\0\0" or native != b[3 * i:3 * i + 3]:
                continue
            compared += 1
            if native != title[4 * i:4 * i + 3]:
                differing += 1
        check(title_ms < 8000 and compared > 10000 and differing == 0,
              f"title at {title_ms} ms: {compared} title pixels compared with the native frame, {differing} differ")

        # The music is heard, and the frame rate over 5 s.
        heard, rate = driver.execute_script("""
            const frames = (async () => {
              const start = window.presented.length, t0 = performance.now();
              await new Promise((resolve) => setTimeout(resolve, 5000));
              const times = window.presented.slice(start);
              const gaps = times.slice(1).map((t, i) => t - times[i]);
              return { fps: times.length / ((performance.now() - t0) / 1000), longest: Math.max(...gaps) };
            })();
            return Promise.all([window.loudness(1500), frames]);
        """)
        check(heard > 0.01, f"the output carries the music (RMS {heard:.4f})")
        check(30 < rate["fps"] < 62,
              f"frame rate over 5 s: {rate['fps']:.1f} frames/s, longest gap {rate['longest']:.1f} ms")

        # Space pauses: the picture and the clock stand and the sound falls silent; again, it goes
        # on. (The time shows over the picture for 1.5 s after a key: that has gone when it is
        # compared.)
        press(driver, Keys.SPACE)
        time.sleep(1.8)
        paused_ms, paused = canvas(driver)
        quiet = loudness(driver, 500)
        still_ms, still_paused = canvas(driver)
        check(paused == still_paused and paused_ms == still_ms,
              f"Space pauses: the canvas and the clock ({paused_ms} ms) stand over half a second")
        check(quiet < 1e-4, f"paused, the output is silent (RMS {quiet:.1e})")
        press(driver, Keys.SPACE)
        time.sleep(0.5)
        resumed_ms, resumed = canvas(driver)
        check(resumed_ms > paused_ms and resumed != paused, f"Space again goes on ({resumed_ms} ms)")
        check(loudness(driver, 1000) > 0.01, "and the music is heard again")

        # A seek key moves the show, and the music queued before it is dropped, not played first.
        before_seek = show_ms(driver)
        discards_before = driver.execute_script("return Module.lumirollAudio.epoch;")
        press(driver, Keys.ARROW_RIGHT)
        time.sleep(0.1)
        after_seek = show_ms(driver)
        check(before_seek + 4500 <= after_seek < before_seek + 6000,
              f"Right moves the show 5 s on ({before_seek} -> {after_seek} ms)")
        discards, latency = driver.execute_script("""
            const audio = Module.lumirollAudio;
            return [audio.epoch, ((audio.context.baseLatency || 0) + (audio.context.outputLatency || 0)) * 1000];
        """)
        check(discards == discards_before + 1,
              f"the seek dropped the queued music (output latency {latency:.1f} ms)")
        press(driver, Keys.PAGE_DOWN)
        time.sleep(0.1)
        next_scene = show_ms(driver)
        check(next_scene > after_seek + 100, f"Page Down goes to the next scene ({next_scene} ms)")

        # F enters fullscreen through the page (a page cannot have F11) and leaves it again.
        fullscreen = "return document.fullscreenElement !== null;"
        press(driver, "f")
        time.sleep(0.5)
        entered = driver.execute_script(fullscreen)
        press(driver, "f")
        time.sleep(0.5)
        check(entered and not driver.execute_script(fullscreen), "F enters fullscreen and leaves it")

        time.sleep(1)
        driver.save_screenshot(screenshot)
        print(f"screenshot: {screenshot}")
        later = requests_made(driver)
        check(len(loaded) >= 3 and not later,
              f"{len(loaded)} requests while the page loads, none once it is up ({' '.join(later) or 'none'})")
        errors = console_errors(driver)
        check(not errors, "no errors in the console" + (": " + " | ".join(errors) if errors else ""))
    finally:
        driver.quit()

    # Without WebAssembly the page says so; without audio worklets too, and the show then plays
    # without sound.
    for missing, note, plays in (("WebAssembly", "cannot run WebAssembly", False),
                                 ("AudioWorkletNode", "without sound", True)):
        bare = start_browser(f"delete window.{missing};")
        try:
            bare.get(url)
            wait_for(bare, "return !document.getElementById('note').hidden;")
            text = bare.find_element("id", "note").text
            played = not plays
            if plays:
                wait_for(bare, "return !document.getElementById('prompt').hidden;")
                press(bare, Keys.ENTER)
                played = wait_for(bare, "return Module._lumirollShowMs() >= 500;")
            errors = console_errors(bare)
            runs = (", the show runs" if played else ", the show does not run") if plays else ""
            check(note in text and played and not errors, f'without {missing}: "{text}"{runs}'
                  + (": " + " | ".join(errors) if errors else ""))
        finally:
            bare.quit()
    return 0 if failures == 0 else 1


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
