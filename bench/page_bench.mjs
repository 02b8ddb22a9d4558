// The page's time to a verdict against the native tool's, on the same input files: the page
// (built by web/build.sh) in headless Chromium, each input put in its editor; the time is the
// page's own, from handing the input to the worker to the verdict coming back. The native
// time is lossless-join's whole run, files included. Best of RUNS each; nothing is asserted.
//
//   node bench/page_bench.mjs PAGE_HTML LOSSLESS_JOIN_TOOL INPUT... [RUNS=5]
// Needs playwright-core from tests/web/ (npm ci there) and /usr/bin/chromium.
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { basename, dirname, join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const { chromium } = await import(pathToFileURL(
  resolve(here, "../tests/web/node_modules/playwright-core/index.mjs")).href);

const [pagePath, tool, ...inputs] = process.argv.slice(2);
const runs = Number(process.env.RUNS || 5);
const scratch = mkdtempSync(join(tmpdir(), "page-bench-"));

function nativeMilliseconds(input) {
  const started = process.hrtime.bigint();
  execFileSync(tool, [input, join(scratch, "output.txt")], { stdio: "ignore" });
  return Number(process.hrtime.bigint() - started) / 1e6;
}

// One run in the page, the input opened through its file button as a person would: the
// page's own time from handing the input to the worker to the verdict, the time from choosing
// the file to the verdict on the page, and the time until the whole report is shown.
async function pageMilliseconds(page, input) {
  const before = await page.evaluate(() => Number(document.body.dataset.runs || 0));
  const started = Date.now();
  await page.setInputFiles("#file-input", input);
  await page.waitForFunction((runs) => Number(document.body.dataset.runs || 0) > runs, before,
    { timeout: 600000, polling: 50 });
  const number = async (name) => Number(await page.getAttribute("#timing", name));
  return { verdict: await number("data-verdict-ms"), fromFile: await number("data-from-file-ms"),
    report: Date.now() - started };
}

const context = await chromium.launchPersistentContext(mkdtempSync(join(scratch, "profile-")), {
  executablePath: "/usr/bin/chromium", headless: true,
  args: ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync"],
});
const page = context.pages()[0] || await context.newPage();
await page.goto(pathToFileURL(resolve(pagePath)).href);
await page.waitForSelector("body[data-state=done]");

console.log("input\tverdict\tnative ms\tpage: engine to verdict ms\tratio\t" +
  "page: file to verdict ms\tratio\tpage: file to report ms");
for (const input of inputs) {
  let native = Infinity;
  const best = { verdict: Infinity, fromFile: Infinity, report: Infinity };
  for (let run = 0; run < runs; ++run) {
    native = Math.min(native, nativeMilliseconds(input));
    const timing = await pageMilliseconds(page, input);
    for (const key of Object.keys(best)) best[key] = Math.min(best[key], timing[key]);
  }
  const verdict = await page.textContent("#verdict-line");
  console.log([basename(input), verdict, native.toFixed(1), best.verdict.toFixed(1),
    (best.verdict / native).toFixed(2), best.fromFile.toFixed(1),
    (best.fromFile / native).toFixed(2), best.report.toFixed(0)].join("\t"));
}
await context.close();
rmSync(scratch, { recursive: true, force: true });
