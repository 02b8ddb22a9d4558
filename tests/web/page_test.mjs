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

async function waitForRun(page, runsBefore) {
  await page.waitForFunction((before) => Number(document.body.dataset.runs || 0) > before &&
    document.body.dataset.state === "done", runsBefore, { timeout: 60000 });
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

async function checkCaps(page) {
  const report = await checkInput(page, "chain of 24 links", longChain(25));
  check("chain of 24 links: steps capped", !!report.leftOut.steps);
  check("chain of 24 links: columns capped", !!report.leftOut.columns);
  check("chain of 24 links: the page says what it left out",
    (await page.textContent("#left-out")).includes("Only the first"));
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
  const random = seededRandom(12);
  for (let k = 1; k <= 25; ++k) await checkInput(page, `generated input ${k}`, randomInput(random));
  await checkWarningLink(page);
  await checkLink(page);
  await checkCaps(page);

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
