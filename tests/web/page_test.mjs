// The built page in headless Chromium, opened from file://: for each example and a set of
// generated inputs it must show what the tools say of the same input: the verdict and output
// file of lossless-join, and the steps, final tableau, counterexample and warnings of
// lossless-join-explain --format json. The console must stay free of errors.
//
//   node page_test.mjs PAGE_HTML EXPLAIN_TOOL LOSSLESS_JOIN_TOOL OUT_DIR
// Exits 0 when every check holds; prints one line for each failure, then "N passed, N failed".
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { chromium } from "playwright-core";

const [pagePath, explainTool, losslessJoinTool, outDir] = process.argv.slice(2);
if (!outDir) {
  console.error("usage: node page_test.mjs PAGE_HTML EXPLAIN_TOOL LOSSLESS_JOIN_TOOL OUT_DIR");
  process.exit(2);
}
const kExamplesDir = resolve(dirname(fileURLToPath(import.meta.url)), "../../examples");
const kChromiumFlags = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
  "--no-first-run", "--disable-background-networking", "--disable-component-update",
  "--disable-sync"];

const scratch = mkdtempSync(join(tmpdir(), "page-test-"));
let passed = 0;
const failures = [];

function check(name, condition, detail = "") {
  if (condition) {
    ++passed;
  } else {
    failures.push(`${name}${detail ? ": " + detail : ""}`);
  }
}

function same(name, actual, expected) {
  const a = JSON.stringify(actual);
  const e = JSON.stringify(expected);
  check(name, a === e, `page shows ${a.slice(0, 300)}, tool says ${e.slice(0, 300)}`);
}

// What the tools make of `text`. With general dependencies the output file is the one
// lossless-join writes with its verdict line replaced by the general chase's.
function expectations(text, general = false) {
  const input = join(scratch, "input.txt");
  const output = join(scratch, "output.txt");
  writeFileSync(input, text);
  rmSync(output, { force: true });
  const reading = general ? ["--dependencies", "general"] : [];
  const report = JSON.parse(execFileSync(explainTool, [...reading, "--format", "json", input],
    { stdio: ["ignore", "pipe", "ignore"] }));
  execFileSync(losslessJoinTool, [input, output], { stdio: "ignore" });
  let file = readFileSync(output, "utf8");
  if (general) file = file.replace(/[^\n]*\n$/, `${report.verdict}\n`);
  return { report, output: file };
}

// The verdict line of lossless-join's output file for `text`, written to `path`: for inputs
// whose whole report is too large to read here.
function toolVerdict(text, path = join(scratch, "input.txt")) {
  const output = join(scratch, "output.txt");
  writeFileSync(path, text);
  execFileSync(losslessJoinTool, [path, output], { stdio: "ignore" });
  return readFileSync(output, "utf8").trimEnd().split("\n").pop();
}

// A random input over attributes A..G and a few longer names: components, then dependencies
// with left sides of one or two names. Only text: the tools decide it.
function randomInput(random) {
  const names = ["A", "B", "C", "D", "E", "F", "G", "Name", "x1"];
  const pick = (count) => {
    const chosen = new Set();
    while (chosen.size < count) chosen.add(names[Math.floor(random() * names.length)]);
    return [...chosen];
  };
  const components = [];
  for (let k = 2 + Math.floor(random() * 4); k > 0; --k) {
    components.push(pick(1 + Math.floor(random() * 4)).join(","));
  }
  const attributes = [...new Set(components.join(",").split(","))];
  const dependencies = [];
  for (let k = 1 + Math.floor(random() * 6); k > 0; --k) {
    const left = pick(1 + Math.floor(random() * 2)).filter((name) => attributes.includes(name));
    const right = attributes[Math.floor(random() * attributes.length)];
    if (left.length) dependencies.push(`${left.join(",")}->${right}`);
  }
  return `${components.join("\n")}\n\n${dependencies.join("\n")}\n`;
}

// Deterministic, so a failure can be run again.
function seededRandom(seed) {
  return () => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return seed / 2147483648;
  };
}

// A chain of `links` dependencies listed last link first, over components A0,A1 / A1,A2 /...:
// lossless, with more steps than the trace lists and more columns than tableaux show.
function longChain(links) {
  const components = [];
  const dependencies = [];
  for (let k = 0; k < links; ++k) {
    components.push(`A${k},A${k + 1}`);
    dependencies.unshift(`A${k}->A${k + 1}`);
  }
  return `${components.join("\n")}\n\n${dependencies.slice(0, -1).join("\n")}\n`;
}

// About 5 MB: `lines` components of four of 40 attributes C10..C49, then the chain
// C10->C11 ... C48->C49. Every row agrees with many others, so the full report of each step
// lists tens of thousands of changed cells: hundreds of megabytes in all.
function bigInput(lines) {
  const parts = [];
  for (let k = 0; k < lines; ++k) {
    parts.push([k % 40, (k * 7 + 3) % 40, (k * 13 + 5) % 40, (k * 29 + 11) % 40]
      .map((column) => `C${10 + column}`).join(","));
  }
  parts.push("");
  for (let k = 10; k < 49; ++k) parts.push(`C${k}->C${k + 1}`);
  return parts.join("\n") + "\n";
}

// A report of hundreds of thousands of rows, with its checks, can take minutes on a loaded
// machine; its time is printed, not held to a limit.
async function waitForRun(page, runsBefore, timeout = 60000) {
  await page.waitForFunction((before) => Number(document.body.dataset.runs || 0) > before &&
    document.body.dataset.state === "done", runsBefore, { timeout });
}

async function enter(page, text) {
  const before = await page.evaluate(() => Number(document.body.dataset.runs || 0));
  await page.fill("#editor", text);
  await waitForRun(page, before);
}

async function tableRows(page, selector) {
  return page.$$eval(`${selector} tbody tr`, (rows) => rows.map((row) =>
    [...row.querySelectorAll("td")].map((cell) => cell.dataset.symbol)));
}

// The page after `text` was entered, against the tools.
async function checkInput(page, name, text, general = false) {
  await enter(page, text);
  const { report, output } = expectations(text, general);
  same(`${name}: verdict`, await page.textContent("#verdict-line"), report.verdict);
  same(`${name}: output file`, await page.textContent("#output"), output);
  const steps = Number(await page.getAttribute("#step-tableau", "data-steps"));
  same(`${name}: number of steps`, steps, report.steps.length);
  same(`${name}: final tableau`, await tableRows(page, "#final-tableau"),
    report.finalTableau.slice(0, 200));
  const warnings = await page.$$eval("#warnings li", (items) => items.map((item) =>
    ({ line: Number(item.querySelector("a").dataset.line), text: item.textContent })));
  same(`${name}: warnings`, warnings, report.warnings.map((warning) =>
    ({ line: warning.line, text: `line ${warning.line}: ${warning.text}` })));
  await checkStepping(page, name, report);
  await checkCounterexample(page, name, report);
  return report;
}

// End shows the last listed step; when every step is listed its tableau is the final one.
async function checkStepping(page, name, report) {
  await page.focus("#step-forward");
  await page.keyboard.press("End");
  same(`${name}: End goes to the last step`,
    Number(await page.getAttribute("#step-tableau", "data-position")), report.steps.length);
  if (!report.leftOut.steps) {
    same(`${name}: the last step's tableau`, await tableRows(page, "#step-tableau"),
      report.finalTableau.slice(0, 200));
  }
  await page.keyboard.press("Home");
  same(`${name}: Home goes to the initial tableau`, await tableRows(page, "#step-tableau"),
    report.initialTableau.slice(0, 200));
}

async function checkCounterexample(page, name, report) {
  const shown = await page.isVisible("#counterexample-section");
  check(`${name}: counterexample shown exactly when lossy`, shown === !report.lossless);
  if (report.lossless) return;
  same(`${name}: counterexample relation`, await tableRows(page, "#counterexample-relation"),
    report.counterexample.relation.slice(0, 200));
  same(`${name}: counterexample tuple`, await page.textContent("#counterexample-tuple"),
    `(${report.counterexample.tuple.join(", ")})`);
}

async function checkExamples(page) {
  const options = await page.$$eval("#examples option", (items) =>
    items.map((item) => item.value).filter(Boolean));
  check("examples menu lists six examples", options.length === 6, options.join(" "));
  for (const file of options) {
    const before = await page.evaluate(() => Number(document.body.dataset.runs || 0));
    await page.selectOption("#examples", file);
    await waitForRun(page, before);
    const text = readFileSync(join(kExamplesDir, file), "utf8");
    same(`example ${file}: editor text`, await page.inputValue("#editor"), text);
    const general = await page.isChecked("#general-dependencies");
    same(`example ${file}: the switch`, general, ["mvd.txt", "jd.txt"].includes(file));
    const report = await checkInput(page, `example ${file}`, text, general);
    if (general) await checkAddedRows(page, `example ${file}`, report);
    await setReading(page, false);
  }
}

async function setReading(page, general) {
  if ((await page.isChecked("#general-dependencies")) === general) return;
  const before = await page.evaluate(() => Number(document.body.dataset.runs || 0));
  await page.setChecked("#general-dependencies", general);
  await waitForRun(page, before);
}

// The final tableau marks the rows the chase added; the step that adds one names its rule,
// its source rows and the new row, and marks them in the tableau.
async function checkAddedRows(page, name, report) {
  const marked = await page.$$eval("#final-tableau tbody tr", (rows) =>
    rows.flatMap((row, index) => (row.classList.contains("added") ? [index + 1] : [])));
  same(`${name}: added rows marked`, marked, report.addedRows);
  check(`${name}: the chase added a row`, report.addedRows.length > 0);
  const position = report.steps.findIndex((step) => step.kind === "addRow") + 1;
  if (!position) return;
  const step = report.steps[position - 1];
  await page.evaluate(() => document.activeElement.blur());
  await page.keyboard.press("Home");
  for (let k = 0; k < position; ++k) await page.keyboard.press("ArrowRight");
  const detail = await page.textContent("#step-detail");
  check(`${name}: the step names the new row and its sources`,
    detail.startsWith(`R${step.row} is added`) &&
    step.sourceRows.every((row) => detail.includes(`R${row}'s symbols`)), detail);
  check(`${name}: the step names its dependency`,
    (await page.textContent("#step-label")).includes(`(line ${
      report.dependencies[step.dependency - 1].line})`));
  const newRow = await page.$$eval("#step-tableau tbody tr.new", (rows) =>
    rows.map((row) => [...row.querySelectorAll("td")].map((cell) => cell.dataset.symbol)));
  same(`${name}: the new row highlighted`, newRow, [step.cells]);
  const sources = await page.$$eval("#step-tableau tbody tr.source", (rows) => rows.length);
  same(`${name}: its source rows highlighted`, sources, new Set(step.sourceRows).size);
}

// One input of each new kind, typed with the switch on, then the switch off: "->>" is then the
// tool's functional arrow, and the page must say what lossless-join says.
async function checkGeneralReading(page) {
  await setReading(page, true);
  const mvd = "A,B\nA,C\nC,D\n\nA->>B\n";
  const report = await checkInput(page, "MVD input", mvd, true);
  await checkAddedRows(page, "MVD input", report);
  const jd = "A,B\nB,C\nC,D\nA,D\n\n*(A,B|B,C,D)\n*(A,B,C|C,D|A,D)\n";
  await checkAddedRows(page, "JD input", await checkInput(page, "JD input", jd, true));
  await page.screenshot({ path: join(outDir, "page-general.png"), fullPage: true });
  const address = page.url();
  check("the address holds the switch", address.includes("#dependencies=general&input="),
    address);
  const other = await page.context().newPage();
  await other.goto(address);
  await other.waitForSelector("body[data-state=done]");
  same("the link reproduces the switch", await other.isChecked("#general-dependencies"), true);
  same("the link reproduces the input", await other.inputValue("#editor"), jd);
  await other.close();
  await setReading(page, false);
  const off = await checkInput(page, "MVD input, switch off", mvd);
  check("switch off: no row added", off.addedRows === undefined);
}

async function checkWarningLink(page) {
  const text = "A,B\nB,C\n\nA->B\nB\nA->Q\n";
  const report = await checkInput(page, "malformed lines", text);
  check("malformed lines: the tool warns", report.warnings.length === 2);
  await page.click("#warnings a[data-line='5']");
  const selected = await page.evaluate(() => {
    const editor = document.getElementById("editor");
    return editor.value.slice(editor.selectionStart, editor.selectionEnd);
  });
  same("a warning's link selects its line", selected, "B");
}

async function checkLink(page) {
  const text = "A,B\nA,C\n\nA->B\n";
  await enter(page, text);
  const address = page.url();
  check("the address holds the input", address.includes("#input="), address);
  const other = await page.context().newPage();
  await other.goto(address);
  await other.waitForSelector("body[data-state=done]");
  same("the link reproduces the input", await other.inputValue("#editor"), text);
  await other.close();
}

// Parts in either order; a part that cannot be read is named, and an unreadable input is not
// replaced by the default example.
async function checkLinkParts(page) {
  const base = pathToFileURL(resolve(pagePath)).href;
  for (const { hash, editor, general, status } of [
    { hash: "#input=A%2CB%0A&dependencies=general", editor: "A,B\n", general: true, status: "" },
    { hash: "#input=%E0%A4%A", editor: "", general: false, status: "the input" },
    { hash: "#foo=bar&input=A%2CB%0A", editor: "A,B\n", general: false, status: "\"foo=bar\"" },
  ]) {
    const other = await page.context().newPage();
    await other.goto(base + hash);
    await other.waitForSelector("body[data-state=done]");
    same(`link ${hash}: the editor`, await other.inputValue("#editor"), editor);
    same(`link ${hash}: the switch`, await other.isChecked("#general-dependencies"), general);
    const said = await other.textContent("#link-status");
    check(`link ${hash}: says what could not be read`,
      status ? said.includes("could not be read") && said.includes(status) : said === "", said);
    await other.close();
  }
}

async function checkCaps(page) {
  const report = await checkInput(page, "chain of 24 links", longChain(25));
  check("chain of 24 links: steps capped", !!report.leftOut.steps);
  check("chain of 24 links: columns capped", !!report.leftOut.columns);
  check("chain of 24 links: the page says what it left out",
    (await page.textContent("#left-out")).includes("Only the first"));
}

async function runCount(page) {
  return page.evaluate(() => Number(document.body.dataset.runs || 0));
}

// A 5 MB file: the verdict shows at once and stays; the report shows, bounded by the rows the
// page draws, or says beside the verdict that it failed. Prints the times and the worker's
// memory.
async function checkBigFile(page) {
  const text = bigInput(333409);
  const path = join(scratch, "big.txt");
  const verdict = toolVerdict(text, path);
  let before = await runCount(page);
  await page.evaluate(() => delete document.getElementById("timing").dataset.fromFileMs);
  await page.setInputFiles("#file-input", path);
  await page.waitForFunction(() => document.getElementById("timing").dataset.fromFileMs, null,
    { timeout: 60000 });
  const verdictMs = Number(await page.getAttribute("#timing", "data-from-file-ms"));
  await waitForRun(page, before, 240000);
  same("5 MB file: the verdict stands after the report", await page.textContent("#verdict-line"),
    verdict);
  check("5 MB file: the report is shown", await page.isVisible("#final-tableau table"));
  same("5 MB file: the tableau says how many rows it holds",
    await page.textContent("#final-tableau .note"), "The first 200 of 333409 rows.");
  const reportMs = Number(await page.getAttribute("#timing", "data-report-ms"));
  const memory = Number(await page.getAttribute("#timing", "data-memory-bytes"));
  console.log(`5 MB file (${text.length} bytes): verdict shown ${verdictMs.toFixed(0)} ms after ` +
    `opening, report shown ${reportMs.toFixed(0)} ms after the request, engine memory ` +
    `${(memory / 1048576).toFixed(0)} MiB`);
  await page.screenshot({ path: join(outDir, "page-5mb.png"), fullPage: true,
    clip: { x: 0, y: 0, width: 1280, height: 1500 } });

  // The worker fails once the verdict is out: the verdict stays, and the failure is said.
  before = await runCount(page);
  await page.evaluate(() => document.getElementById("verdict").replaceChildren());
  await page.setInputFiles("#file-input", path);
  await page.waitForFunction(() => document.getElementById("verdict-line"), null,
    { timeout: 60000 });
  await page.evaluate(() => engine.worker.onerror({ preventDefault() {}, message: "aborted" }));
  await waitForRun(page, before, 240000);
  same("a failed report: the verdict stands", await page.textContent("#verdict-line"), verdict);
  const status = await page.textContent("#report-status");
  check("a failed report says so beside the verdict",
    await page.isVisible("#report-status") && status.includes("aborted"), status);
  before = await runCount(page);
  await page.selectOption("#examples", "lossless.txt");
  await waitForRun(page, before);
  check("the next input clears the report's failure", !(await page.isVisible("#report-status")));
}

// Files whose bytes a text area would change: the page must give the verdict, the warnings and
// the very output file of lossless-join on the same file, and say that it works on the bytes.
async function checkFileBytes(page) {
  for (const [name, bytes] of [
    ["a byte-order mark", "\xEF\xBB\xBFA,B\nB,C\n\nB->C\n"],
    ["a CR inside a line", "A,B\rC\nB,C\n\nB->C\nA->C\r\n"],
    ["CR CR LF line ends", "A,B\r\r\nB,C\r\r\n\r\r\nB->C\r\r\n"],
    ["a Latin-1 byte", "A,B\xE9\nB\xE9,C\n\nB\xE9->C\nA->\xE9\n"],
  ]) {
    const input = join(scratch, "bytes.txt");
    const output = join(scratch, "bytes-output.txt");
    writeFileSync(input, Buffer.from(bytes, "latin1"));
    rmSync(output, { force: true });
    execFileSync(losslessJoinTool, [input, output], { stdio: "ignore" });
    const expected = readFileSync(output);
    const report = JSON.parse(execFileSync(explainTool, ["--format", "json", input],
      { stdio: ["ignore", "pipe", "ignore"] }));
    const before = await runCount(page);
    await page.setInputFiles("#file-input", input);
    await waitForRun(page, before);
    same(`file with ${name}: verdict`, await page.textContent("#verdict-line"), report.verdict);
    same(`file with ${name}: warnings`, await page.$$eval("#warnings li a",
      (links) => links.map((link) => Number(link.dataset.line))),
    report.warnings.map((warning) => warning.line));
    const [download] = await Promise.all([page.waitForEvent("download"), page.click("#download")]);
    const got = readFileSync(await download.path());
    check(`file with ${name}: the download is lossless-join's output file`, got.equals(expected),
      `${JSON.stringify(got.toString("latin1"))} against ${
        JSON.stringify(expected.toString("latin1"))}`);
    check(`file with ${name}: the page says it works on the bytes`,
      await page.isVisible("#held-input") &&
      (await page.textContent("#held-text")).includes("the page works on the file's bytes"));
  }
  // A file the editor shows as it is stays editable.
  const plain = join(scratch, "plain.txt");
  writeFileSync(plain, "A,B\nB,C\n\nB->C\n");
  const before = await runCount(page);
  await page.setInputFiles("#file-input", plain);
  await waitForRun(page, before);
  same("a plain file is in the editor", await page.inputValue("#editor"), "A,B\nB,C\n\nB->C\n");
  check("a plain file can be edited", !(await page.isVisible("#held-input")));
}

// A paste that makes the input large is held beside the editor, as a large file is, and
// decided as the tool decides it.
async function checkLargePaste(page) {
  await enter(page, "");
  const text = bigInput(20000);
  const before = await runCount(page);
  const started = Date.now();
  await page.evaluate((pasted) => {
    const data = new DataTransfer();
    data.setData("text/plain", pasted);
    document.getElementById("editor").dispatchEvent(new ClipboardEvent("paste",
      { clipboardData: data, bubbles: true, cancelable: true }));
  }, text);
  await waitForRun(page, before);
  console.log(`paste of ${text.length} bytes: run shown ${Date.now() - started} ms after it`);
  check("a large paste is held beside the editor", await page.isVisible("#held-input") &&
    (await page.inputValue("#editor")) === "");
  same("a large paste: verdict", await page.textContent("#verdict-line"), toolVerdict(text));
  await page.click("#copy-link");
  same("a large paste: Copy link says the input is too long",
    await page.textContent("#link-status"), "The input is too long for a link. No link was copied.");
}

async function focusedControl(page) {
  return page.evaluate(() => {
    const focused = document.activeElement;
    return focused && focused !== document.body && !focused.disabled ? focused.id : "";
  });
}

// The step buttons keep the focus on a control as they disable themselves; the step's text is
// announced; the verdict is marked Hungarian; Play needs steps; the final all-distinguished row
// is marked in the last step's tableau.
async function checkKeyboard(page) {
  let before = await runCount(page);
  await page.selectOption("#examples", "lossy.txt");
  await waitForRun(page, before);
  const count = Number(await page.getAttribute("#step-tableau", "data-steps"));
  check("lossy example: steps to walk", count > 1);
  await page.focus("#step-forward");
  for (let k = 0; k < count; ++k) await page.keyboard.press("Enter");
  same("Enter on Forward at the last step: the focus stays on a control",
    await focusedControl(page), "step-back");
  await page.focus("#step-first");
  await page.keyboard.press("Enter");
  same("Enter on First: the focus stays on a control", await focusedControl(page), "step-forward");
  await page.focus("#step-last");
  await page.keyboard.press("Enter");
  same("Enter on Last: the focus stays on a control", await focusedControl(page), "step-back");
  check("the step's text is announced", await page.$eval("#step-detail",
    (detail) => !!detail.closest("[aria-live]")));
  same("the verdict word is Hungarian", await page.getAttribute("#verdict-line", "lang"), "hu");
  await enter(page, "A,B\nB,C\n\n");
  check("no steps: Play is disabled", await page.isDisabled("#step-play"));
  await enter(page, "A,B\nA,C\n\nA->B\n");
  check("a step: Play is enabled", await page.isEnabled("#step-play"));
  await page.click("#step-forward");
  const contrast = await page.$eval("#step-tableau td.changed", (cell) => {
    const channel = (value) => {
      const c = value / 255;
      return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    };
    const [r, g, b] = getComputedStyle(cell).outlineColor.match(/\d+/g).map(Number);
    const luminance = 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
    return 1.05 / (luminance + 0.05);
  });
  check("the changed-cell outline is at least 3:1 against white", contrast >= 3,
    contrast.toFixed(2));

  await setReading(page, true);
  before = await runCount(page);
  await page.selectOption("#examples", "jd.txt");
  await waitForRun(page, before);
  const { report } = expectations(readFileSync(join(kExamplesDir, "jd.txt"), "utf8"), true);
  await page.click("#step-last");
  const marked = await page.$$eval("#step-tableau tbody tr", (rows) =>
    rows.flatMap((row, index) => (row.classList.contains("all-dist") ? [index + 1] : [])));
  same("jd.txt: the last step marks the all-distinguished row", marked, [report.distinguishedRow]);
  await setReading(page, false);
}

// At a phone's width the page does not overflow, and a wide tableau says that it scrolls.
async function checkNarrow(page) {
  await page.setViewportSize({ width: 390, height: 844 });
  await enter(page, longChain(25));
  const width = await page.evaluate(() => document.documentElement.scrollWidth);
  check("390 px: the page itself does not scroll sideways", width <= 390, String(width));
  check("390 px: the final tableau says that it scrolls",
    await page.isVisible("#final-tableau .scroll-hint"));
  same("390 px: the tableau takes the keyboard",
    await page.getAttribute("#final-tableau", "tabindex"), "0");
  await page.screenshot({ path: join(outDir, "page-390.png"), fullPage: true });
  await page.locator("#final-section").screenshot({ path: join(outDir, "page-390-final.png") });
  await page.setViewportSize({ width: 1280, height: 900 });
}

// A step that changes a column past the ones shown draws that column after them, with the
// symbols the tableau holds there and the changed cells marked.
async function checkColumnPastShown(page) {
  const text = longChain(25);
  await enter(page, text);
  const { report } = expectations(text);
  const position = report.steps.findIndex((step) => step.changes[0].column > 20) + 1;
  check("chain of 24 links: a step changes a column past the 20th", position > 0);
  if (!position) return;
  const step = report.steps[position - 1];
  await page.evaluate(() => document.activeElement.blur());
  await page.keyboard.press("Home");
  for (let k = 0; k < position; ++k) await page.keyboard.press("ArrowRight");
  const name = report.attributes[step.changes[0].column - 1];
  const headers = await page.$$eval("#step-tableau thead th", (cells) =>
    cells.map((cell) => cell.textContent));
  same("the changed column past the 20th is drawn", headers.slice(-1), [`▶ ${name}`]);
  const changed = await page.$$eval("#step-tableau td.changed", (cells) =>
    cells.map((cell) => cell.dataset.symbol));
  same("its changed cells are marked", changed, step.changes.map((change) => change.new));
  await page.$eval("#step-tableau", (wrap) => { wrap.scrollLeft = wrap.scrollWidth; });
  await page.locator("#chase-section").screenshot({ path: join(outDir, "page-column-past-20.png") });
}

// The checks under the verdict, as the explainer's JSON has them; the steps a lossless
// verdict depends on, marked in the step list and reached from their links; the closure asked
// for in its field.
async function checkChecks(page) {
  const text = "A,C\nB,C\n\nA,B->C\nC->B\n";
  await enter(page, text);
  const { report } = expectations(text);
  check("checks: the section is shown", await page.isVisible("#checks-section"));
  const keyTexts = await page.$$eval("#checks .checks li code", (codes) =>
    codes.map((code) => code.textContent));
  for (const key of report.keys.keys) {
    check(`checks: key ${key.join(",")} listed`, keyTexts.includes(key.join(",")),
      keyTexts.join(" "));
  }
  const lost = report.preservation.lost.map((entry) => `${entry.left.join(",")}->${entry.right}`);
  for (const dependency of lost) {
    check(`checks: lost ${dependency} listed`, keyTexts.includes(dependency), keyTexts.join(" "));
  }
  const links = await page.$$eval("#checks .step-link", (buttons) =>
    buttons.map((button) => Number(button.dataset.step)));
  same("why lossless: a link for each step", links, report.whyLossless.steps);
  await page.click(`#checks .step-link[data-step="${links[0]}"]`);
  same("why lossless: the link shows its step",
    Number(await page.getAttribute("#step-tableau", "data-position")), links[0]);
  check("why lossless: the step is marked", await page.$eval("#step-text", (node) =>
    node.classList.contains("why-step")));
  check("why lossless: its label says so", (await page.textContent("#step-label")).includes("★"));
  await page.locator("#chase-section").screenshot({ path: join(outDir, "page-why-step.png") });

  const before = await runCount(page);
  await page.fill("#closure-of", "C");
  await waitForRun(page, before);
  const closure = await page.$$eval("#checks li", (items) => items.map((item) => item.textContent));
  check("closure of C shown", closure.includes("C⁺ = C,B"), closure.join(" | "));
  await page.locator("#checks-section").screenshot({ path: join(outDir, "page-checks.png") });
  await page.fill("#closure-of", "");

  const lossy = "A,B\nB,C\n\nA->C\n";
  await enter(page, lossy);
  const repair = expectations(lossy).report.repair;
  const repairText = await page.textContent("#checks");
  check("repair: the component added is named",
    repairText.includes(`Adding the component R${repair.row}: ${repair.added.join(",")}`),
    repairText);
  check("repair: no why-lossless for a lossy join", !(await page.isVisible("#checks .step-link")));
  await page.locator("#checks-section").screenshot({ path: join(outDir, "page-checks-lossy.png") });
}

async function main() {
  const context = await chromium.launchPersistentContext(mkdtempSync(join(scratch, "profile-")), {
    executablePath: "/usr/bin/chromium", headless: true, args: kChromiumFlags,
    viewport: { width: 1280, height: 900 },
  });
  const consoleErrors = [];
  context.on("console", (message) => {
    if (message.type() === "error") consoleErrors.push(message.text());
  });
  context.on("weberror", (error) => consoleErrors.push(String(error.error())));
  const page = context.pages()[0] || await context.newPage();
  await page.goto(pathToFileURL(resolve(pagePath)).href);
  await page.waitForSelector("body[data-state=done]");

  await checkExamples(page);
  await checkGeneralReading(page);
  await checkChecks(page);
  const random = seededRandom(12);
  for (let k = 1; k <= 25; ++k) await checkInput(page, `generated input ${k}`, randomInput(random));
  await checkWarningLink(page);
  await checkLink(page);
  await checkLinkParts(page);
  await checkCaps(page);
  await checkColumnPastShown(page);
  await checkKeyboard(page);
  await checkNarrow(page);
  await checkFileBytes(page);
  await checkLargePaste(page);
  await checkBigFile(page);

  await page.selectOption("#examples", "lossy.txt");
  await page.waitForSelector("body[data-state=done]");
  await page.focus("#step-forward");
  await page.keyboard.press("ArrowRight");
  await page.screenshot({ path: join(outDir, "page.png"), fullPage: true });
  same("console errors", consoleErrors, []);
  await context.close();
}

try {
  await main();
} catch (error) {
  failures.push(`the test stopped: ${error.stack || error}`);
} finally {
  rmSync(scratch, { recursive: true, force: true });
}
for (const failure of failures) console.log(`FAIL ${failure}`);
console.log(`${passed} passed, ${failures.length} failed`);
process.exit(failures.length ? 1 : 0);
