// The page in Debian's chromium: node browser.mjs URL TITLE_A.rgb TITLE_B.rgb SCREENSHOT.png
// The two native frames of the title scene (raw RGB, 320 x 240) give the title picture's
// pixels (equal and not black in both) and what they must show.
import { readFileSync } from "node:fs";
import { chromium } from "playwright-core";

const [url, titleA, titleB, screenshot] = process.argv.slice(2);
const width = 320, height = 240;

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? "ok" : "FAIL"}: ${what}`);
  if (!ok) failures++;
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const browser = await chromium.launch({
  executablePath: process.env.LUMIROLL_CHROMIUM || "/usr/bin/chromium",
  headless: true,
  args: ["--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync"],
});
try {
  const page = await browser.newPage({ viewport: { width: 960, height: 720 } });
  const errors = [];
  page.on("console", (message) => { if (message.type() === "error") errors.push(message.text()); });
  page.on("pageerror", (error) => errors.push(String(error)));
  const requests = [];
  page.on("request", (request) => { if (/^https?:/.test(request.url())) requests.push(request.url()); });
  // Every frame the page presents, with its time.
  await page.addInitScript(() => {
    window.presented = [];
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...rest) {
      window.presented.push(performance.now());
      return put.apply(this, rest);
    };
  });

  const canvas = () => page.evaluate(() => {
    const c = document.getElementById("screen");
    return { ms: Module._lumirollShowMs(), pixels: Array.from(c.getContext("2d").getImageData(0, 0, c.width, c.height).data) };
  });
  const sameFrame = (a, b) => a.length === b.length && a.every((v, i) => v === b[i]);
  // The loudest moment of the output over `ms`, as RMS of the analyser's window.
  const loudness = (ms) => page.evaluate(async (ms) => {
    const data = new Float32Array(window.analyser.fftSize);
    let loudest = 0;
    for (const end = performance.now() + ms; performance.now() < end;) {
      window.analyser.getFloatTimeDomainData(data);
      loudest = Math.max(loudest, Math.sqrt(data.reduce((sum, v) => sum + v * v, 0) / data.length));
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
    return loudest;
  }, ms);
  const showMsAtLeast = (ms) => page.waitForFunction((ms) => Module._lumirollShowMs() >= ms, ms, { timeout: 20000 });

  await page.goto(url);
  await page.waitForSelector("#prompt:not([hidden])", { timeout: 20000 });
  const loadedRequests = requests.length;

  // Before the click: a black frame, the clock standing, no sound.
  const before = await canvas();
  await sleep(1000);
  const stillBefore = await canvas();
  check(before.pixels.every((v, i) => i % 4 === 3 || v === 0) && sameFrame(before.pixels, stillBefore.pixels),
        "before the click the canvas is black and stays so");
  check(stillBefore.ms === 0 && (await page.evaluate(() => Module.lumirollAudio.context === null)),
        "before the click the clock stands and no audio context exists");
  check(await page.isVisible("text=click or press a key to start"), "the page asks for a click or a key");

  await page.mouse.click(480, 360);
  await showMsAtLeast(1);
  check(!(await page.isVisible("#prompt")), "the prompt goes with the click");
  const state = await page.evaluate(() => Module.lumirollAudio.context && Module.lumirollAudio.context.state);
  check(state === "running", `the audio context runs after the click (${state})`);
  await page.evaluate(() => {
    const audio = Module.lumirollAudio;
    window.analyser = audio.context.createAnalyser();
    window.analyser.fftSize = 2048;
    audio.node.connect(window.analyser);
  });

  // The title at full brightness: its pixels as the native program draws them.
  const a = readFileSync(titleA), b = readFileSync(titleB);
  await showMsAtLeast(4000);
  const title = await canvas();
  let compared = 0, differing = 0;
  for (let i = 0; i < width * height; i++) {
    const native = [a[3 * i], a[3 * i + 1], a[3 * i + 2]];
    if (native.every((v) => v === 0) || native.some((v, c) => v !== b[3 * i + c])) continue;
    compared++;
    if (native.some((v, c) => v !== title.pixels[4 * i + c])) differing++;
  }
  check(title.ms < 8000 && compared > 10000 && differing === 0,
        `title at ${title.ms} ms: ${compared} title pixels compared with the native frame, ${differing} differ`);

  // The music is heard, and the frame rate over 5 s.
  const [heard, rate] = await Promise.all([loudness(1500), page.evaluate(async () => {
    const start = window.presented.length, t0 = performance.now();
    await new Promise((resolve) => setTimeout(resolve, 5000));
    const times = window.presented.slice(start);
    const gaps = times.slice(1).map((t, i) => t - times[i]);
    return { fps: times.length / ((performance.now() - t0) / 1000), longest: Math.max(...gaps) };
  })]);
  check(heard > 0.01, `the output carries the music (RMS ${heard.toFixed(4)})`);
  check(rate.fps > 30 && rate.fps < 62,
        `frame rate over 5 s: ${rate.fps.toFixed(1)} frames/s, longest gap ${rate.longest.toFixed(1)} ms`);

  // Space pauses: the picture and the clock stand and the sound falls silent; again, it goes on.
  // (The time shows over the picture for 1.5 s after a key: that has gone when it is compared.)
  await page.keyboard.press("Space");
  await sleep(1800);
  const paused = await canvas();
  const [quiet] = await Promise.all([loudness(500), sleep(500)]);
  const stillPaused = await canvas();
  check(sameFrame(paused.pixels, stillPaused.pixels) && paused.ms === stillPaused.ms,
        `Space pauses: the canvas and the clock (${paused.ms} ms) stand over half a second`);
  check(quiet < 1e-4, `paused, the output is silent (RMS ${quiet.toExponential(1)})`);
  await page.keyboard.press("Space");
  await sleep(500);
  const resumed = await canvas();
  check(resumed.ms > paused.ms && !sameFrame(resumed.pixels, paused.pixels),
        `Space again goes on (${resumed.ms} ms)`);
  check((await loudness(1000)) > 0.01, "and the music is heard again");

  // A seek key moves the show, and the music queued before it is dropped, not played first.
  const beforeSeek = await page.evaluate(() => Module._lumirollShowMs());
  const discardsBefore = await page.evaluate(() => Module.lumirollAudio.epoch);
  await page.keyboard.press("ArrowRight");
  await sleep(100);
  const afterSeek = await page.evaluate(() => Module._lumirollShowMs());
  check(afterSeek >= beforeSeek + 4500 && afterSeek < beforeSeek + 6000,
        `Right moves the show 5 s on (${beforeSeek} -> ${afterSeek} ms)`);
  const audioState = await page.evaluate(() => {
    const audio = Module.lumirollAudio;
    const latency = (audio.context.baseLatency || 0) + (audio.context.outputLatency || 0);
    return { discards: audio.epoch, latency: latency * 1000 };
  });
  check(audioState.discards === discardsBefore + 1,
        `the seek dropped the queued music (output latency ${audioState.latency.toFixed(1)} ms)`);
  await page.keyboard.press("PageDown");
  await sleep(100);
  const nextScene = await page.evaluate(() => Module._lumirollShowMs());
  check(nextScene > afterSeek + 100, `Page Down goes to the next scene (${nextScene} ms)`);

  // F enters fullscreen through the page (a page cannot have F11) and leaves it again.
  const fullscreen = () => page.evaluate(() => document.fullscreenElement !== null);
  await page.keyboard.press("f");
  await sleep(500);
  const entered = await fullscreen();
  await page.keyboard.press("f");
  await sleep(500);
  check(entered && !(await fullscreen()), "F enters fullscreen and leaves it");

  await sleep(1000);
  await page.screenshot({ path: screenshot });
  console.log(`screenshot: ${screenshot}`);
  const later = requests.slice(loadedRequests);
  check(later.length === 0, `nothing is loaded once the page is up (${later.join(" ") || "none"})`);
  check(errors.length === 0, `no errors in the console${errors.length ? ": " + errors.join(" | ") : ""}`);

  // Without WebAssembly the page says so; without audio worklets too, and the show then
  // plays without sound.
  for (const [missing, note, plays] of [["WebAssembly", /cannot run WebAssembly/, false],
                                        ["AudioWorkletNode", /without sound/, true]]) {
    const bare = await browser.newPage();
    const bareErrors = [];
    bare.on("pageerror", (error) => bareErrors.push(String(error)));
    await bare.addInitScript((name) => { delete window[name]; }, missing);
    await bare.goto(url);
    await bare.waitForSelector("#note:not([hidden])", { timeout: 20000 });
    const text = await bare.textContent("#note");
    let played = !plays;
    if (plays) {
      await bare.waitForSelector("#prompt:not([hidden])", { timeout: 20000 });
      await bare.keyboard.press("Enter");
      played = await bare.waitForFunction(() => Module._lumirollShowMs() >= 500, null, { timeout: 20000 })
        .then(() => true, () => false);
    }
    check(note.test(text) && played && bareErrors.length === 0,
          `without ${missing}: "${text}"${plays ? (played ? ", the show runs" : ", the show does not run") : ""}`);
    await bare.close();
  }
} finally {
  await browser.close();
}
process.exit(failures === 0 ? 0 : 1);
