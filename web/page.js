// The page: an editor for the input, the verdict as lossless-join writes it, and the chase
// step by step. Every answer comes from the engine in a worker (worker_source.js); the page
// asks again whenever the input changes, and ends a worker still busy with an older input.
"use strict";

const kExamples = [
  { file: "lossless.txt", label: "Lossless: A,B / B,C" },
  { file: "lossy.txt", label: "Lossy: A,B / A,C / C,D" },
  { file: "five_passes.txt", label: "Five passes: a chain listed last link first" },
  { file: "four_passes.txt", label: "Edge case: lossless only in the 4th pass" },
  { file: "mvd.txt", label: "Multivalued: B->>A, C->>D", general: true },
  { file: "jd.txt", label: "Join dependency: *(A,B|B,C|A,C)", general: true },
];
const kPlayMilliseconds = 900;
const kRunDelayMilliseconds = 150;
// Longer inputs are not put in the address: browsers cut or refuse very long ones.
const kMaxLinkedInput = 64 * 1024;
// Longer inputs are held beside the editor, not in it: a text area takes seconds to lay out
// megabytes of text. The output file is shown up to as many lines; the download holds it all.
const kMaxEditorBytes = 256 * 1024;
const kShownOutputLines = 500;
// As many warnings are listed as the explainer lists; past them a count.
const kListedWarnings = 1000;
// Rows of the chase's text named one by one; past them a count.
const kNamedRows = 12;

const $ = (id) => document.getElementById(id);

// The page's options for the engine, read in one place.
function readOptions() {
  const closureOf = $("closure-of").value.trim();
  return { inputName: "input.txt", generalDependencies: $("general-dependencies").checked,
    closures: closureOf ? [closureOf] : [] };
}

// ---- The engine in its worker ----------------------------------------------------------

class Engine {
  constructor(handlers) {
    this.handlers = handlers;
    this.worker = null;
    this.busyWith = 0;  // the id of the request in hand, 0 when idle
    this.lastId = 0;
    this.verdictSent = false;  // for the request in hand
  }

  start() {
    const source = `(${losslessJoinWorker.toString()})()`;
    const url = URL.createObjectURL(new Blob([source], { type: "text/javascript" }));
    this.worker = new Worker(url);
    URL.revokeObjectURL(url);
    this.worker.onmessage = (event) => this.receive(event.data);
    this.worker.onerror = (event) => {
      event.preventDefault();
      this.receive({ kind: "failure", id: this.busyWith, message: event.message });
    };
  }

  run(input, options) {
    if (this.busyWith) this.stop();
    if (!this.worker) this.start();
    this.busyWith = ++this.lastId;
    this.verdictSent = false;
    this.worker.postMessage({ id: this.busyWith, input, options, shownRows: kShownRows });
  }

  stop() {
    this.worker.terminate();
    this.worker = null;
    this.busyWith = 0;
  }

  // A failure after the verdict is the report's alone: the verdict stands. A worker that failed
  // may hold a broken engine, so the next input starts a new one.
  receive(message) {
    if (message.id !== this.busyWith) return;
    if (message.kind === "failure" && this.verdictSent) message.kind = "reportFailure";
    if (message.kind === "run") this.verdictSent = true;
    if (message.kind !== "run") this.busyWith = 0;
    if (message.kind === "failure" || message.kind === "reportFailure") this.stop();
    this.handlers[message.kind](message);
  }
}

// ---- Progress --------------------------------------------------------------------------

const progress = {
  started: 0,
  phase: "",
  timer: 0,

  begin() {
    document.body.classList.add("stale");
    this.started = performance.now();
    this.phase = "Deciding";
    clearInterval(this.timer);
    this.timer = setInterval(() => this.show(), 100);
    document.body.dataset.state = "busy";
  },
  tracing() {
    this.phase = "Verdict ready; tracing the chase";
  },
  end() {
    document.body.classList.remove("stale");
    clearInterval(this.timer);
    $("progress").hidden = true;
    document.body.dataset.state = "done";
  },
  show() {
    const seconds = (performance.now() - this.started) / 1000;
    if (seconds < 0.2) return;
    $("progress").hidden = false;
    $("progress-text").textContent = `${this.phase}… ${seconds.toFixed(1)} s`;
  },
};

// ---- The editor ------------------------------------------------------------------------

const editor = $("editor");
let warnedLines = new Set();
// An input kept out of the editor, or null: a text too large to lay out, or a file's bytes
// (a Uint8Array) when the editor could not show them as they are. The engine gets it as it is.
let heldInput = null;

function inputText() {
  return heldInput ?? editor.value;
}

function updateGutter() {
  const count = heldInput === null ? editor.value.split("\n").length : 0;
  const lines = [];
  for (let line = 1; line <= count; ++line) {
    lines.push(warnedLines.has(line) ? `⚠ ${line}` : String(line));
  }
  $("gutter").textContent = lines.join("\n");
  $("gutter").scrollTop = editor.scrollTop;
}

// Selects line `line` (from 1) of the editor and brings it into view.
function selectLine(line) {
  if (heldInput !== null) return;
  const lines = editor.value.split("\n");
  let start = 0;
  for (let k = 0; k < line - 1 && k < lines.length; ++k) start += lines[k].length + 1;
  const end = start + (lines[line - 1] || "").length;
  editor.focus();
  editor.setSelectionRange(start, end);
  const lineHeight = editor.scrollHeight / Math.max(lines.length, 1);
  editor.scrollTop = Math.max(0, (line - 3) * lineHeight);
  updateGutter();
}

function setInput(text, exampleFile = "", name = "The input") {
  if (text.length > kMaxEditorBytes) {
    const lines = text.split("\n").length;
    hold(text, "", `${name}: ${(text.length / 1e6).toFixed(1)} MB, ` +
      `${lines.toLocaleString("en")} lines, is too large to show in the editor; the page works ` +
      "on it as it was opened.");
  } else {
    heldInput = null;
    editor.value = text;
    editor.readOnly = false;
    $("held-input").hidden = true;
  }
  $("examples").value = exampleFile;
  inputChanged(0);
}

// Keeps `input` out of the editor, which shows `shown` (read only) and the note `why`.
function hold(input, shown, why) {
  heldInput = input;
  editor.value = shown;
  editor.readOnly = true;
  $("held-input").hidden = false;
  $("held-text").textContent = why;
}

// What keeps a file's bytes from the editor as they are: a text area turns every CR into a
// line end, hides a byte-order mark and cannot hold bytes that are not UTF-8.
function unshownBytes(bytes) {
  const found = [];
  if (bytes[0] === 0xef && bytes[1] === 0xbb && bytes[2] === 0xbf) {
    found.push("a UTF-8 byte-order mark");
  }
  if (bytes.includes(13)) found.push("carriage returns (CR)");
  try {
    new TextDecoder("utf-8", { fatal: true, ignoreBOM: true }).decode(bytes);
  } catch (error) {
    found.push("bytes that are not UTF-8");
  }
  return found;
}

// A file goes to the engine as its bytes, as lossless-join reads it. The editor holds it only
// when it shows those bytes exactly, so that editing starts from the file itself.
function setFileInput(bytes, name) {
  const unshown = unshownBytes(bytes);
  const text = new TextDecoder("utf-8", { ignoreBOM: true }).decode(bytes);
  if (bytes.length > kMaxEditorBytes) {
    let lines = 1;
    for (const byte of bytes) {
      if (byte === 10) ++lines;
    }
    hold(bytes, "", `${name}: ${(bytes.length / 1e6).toFixed(1)} MB, ` +
      `${lines.toLocaleString("en")} lines, is too large to show in the editor; the page works ` +
      "on the file's bytes as they are.");
  } else if (unshown.length) {
    hold(bytes, text, `${name} holds ${unshown.join(", ")}, which the editor cannot show as ` +
      "they are: what it shows is read only, and the page works on the file's bytes.");
  } else {
    return setInput(text, "", name);
  }
  $("examples").value = "";
  inputChanged(0);
}

function editHeldInput() {
  const text = typeof heldInput === "string" ? heldInput :
    new TextDecoder("utf-8", { ignoreBOM: true }).decode(heldInput);
  heldInput = null;
  editor.readOnly = false;
  editor.value = text;
  $("held-input").hidden = true;
  inputChanged(0);
}

let runTimer = 0;
// Typing waits a moment for the next key; an opened file or example goes to the worker at
// once, before the page is drawn again, so the two happen side by side.
function inputChanged(delay = kRunDelayMilliseconds) {
  updateGutter();
  clearTimeout(runTimer);
  if (delay === 0) return runInput();
  runTimer = setTimeout(runInput, delay);
}

// The address: "#input=TEXT", or "#dependencies=general&input=TEXT" with the switch on. The
// input comes last and encoded, so no "&" of it can end it early.
// Why the input is not in the address, or "" when it is.
let linkRefusal = "";

function writeLink(input) {
  linkRefusal = typeof input !== "string" ? "A file the editor cannot show as it is has no link." :
    input.length > kMaxLinkedInput ? "The input is too long for a link." : "";
  if (linkRefusal) {
    history.replaceState(null, "", location.pathname + location.search);
    $("link-status").textContent = linkRefusal;
    return;
  }
  const reading = readOptions().generalDependencies ? "dependencies=general&" : "";
  history.replaceState(null, "", `#${reading}input=${encodeURIComponent(input)}`);
  $("link-status").textContent = "";
}

// The input and the switch the address holds: the parts "input=TEXT" (encoded, so no "&" of
// it splits it) and "dependencies=general", in any order. `text` is null without a readable
// input part; `unread` names each part that could not be read.
function linkedInput() {
  const linked = { text: null, general: false, unread: [], inputBroken: false };
  for (const part of location.hash.slice(1).split("&").filter(Boolean)) {
    const [key, ...rest] = part.split("=");
    const value = rest.join("=");
    if (key === "input") {
      try {
        linked.text = decodeURIComponent(value);
      } catch (error) {
        linked.inputBroken = true;
        linked.unread.push("the input (its percent-encoding is broken)");
      }
    } else if (key === "dependencies" && ["general", "functional"].includes(value)) {
      linked.general = value === "general";
    } else {
      linked.unread.push(`"${part.slice(0, 40)}"`);
    }
  }
  return linked;
}

// Opens what the address holds; the default example only when it holds nothing, and never
// without saying what could not be read.
function openLink(linked) {
  setReading(linked.general);
  const broken = linked.inputBroken;
  if (linked.text !== null || broken) {
    setInput(linked.text ?? "");
  } else {
    setInput(kExampleTexts[kExamples[0].file], kExamples[0].file);
  }
  if (linked.unread.length) {
    $("link-status").textContent = `The link could not be read in full: ${
      linked.unread.join(", ")}${broken ? "; the editor starts empty" : ""}.`;
  }
}

function setReading(general) {
  $("general-dependencies").checked = general;
}

let fileChosen = 0;

async function openFile(file) {
  if (!file) return;
  fileChosen = performance.now();
  setFileInput(new Uint8Array(await file.arrayBuffer()), file.name);
  $("link-status").textContent = `Opened ${file.name}.`;
}

// ---- Verdict, output and warnings ------------------------------------------------------

let outputText = "";

function showVerdict(run, milliseconds) {
  const verdict = $("verdict");
  verdict.replaceChildren();
  if (run.error) {
    verdict.className = "verdict failed";
    const where = run.error.line ? `line ${run.error.line}: ` : "";
    verdict.append("✗ No verdict: ", where + run.error.text);
  } else {
    verdict.className = run.lossless ? "verdict lossless" : "verdict lossy";
    verdict.append(run.lossless ? "✓ " : "✗ ", element("strong", { id: "verdict-line", lang: "hu" },
      run.verdict), run.lossless ? " (lossless)" : " (not lossless)");
  }
  let timing = `Verdict in ${milliseconds.toFixed(1)} ms`;
  $("timing").dataset.verdictMs = milliseconds.toFixed(3);
  if (fileChosen) {
    const fromFile = performance.now() - fileChosen;
    timing += `, ${fromFile.toFixed(0)} ms from opening the file`;
    $("timing").dataset.fromFileMs = fromFile.toFixed(3);
    fileChosen = 0;
  }
  $("timing").textContent = timing + ".";
  // The file as lossless-join writes it: its bytes, when some are not UTF-8.
  outputText = run.outputBytes === undefined ? run.output :
    Uint8Array.from(run.outputBytes, (character) => character.charCodeAt(0));
  $("output").textContent = shownOutput(run.output);
  $("download").disabled = !!run.error;
  showWarnings(run.warnings);
}

function shownOutput(output) {
  const lines = output.split("\n", kShownOutputLines + 1);
  if (lines.length <= kShownOutputLines) return output;
  return lines.slice(0, kShownOutputLines).join("\n") +
    `\n… (the first ${kShownOutputLines} lines; the download holds them all)`;
}

function showWarnings(warnings) {
  warnedLines = new Set(warnings.map((warning) => warning.line));
  updateGutter();
  $("warnings-box").hidden = warnings.length === 0;
  const listed = warnings.slice(0, kListedWarnings);
  $("warnings-more").textContent = warnings.length > listed.length ?
    `… and ${warnings.length - listed.length} more warnings.` : "";
  $("warnings").replaceChildren(...listed.map((warning) => {
    const link = element("a", { href: "#editor", "data-line": warning.line },
      `line ${warning.line}`);
    link.addEventListener("click", (event) => {
      event.preventDefault();
      selectLine(warning.line);
    });
    return element("li", {}, [link, `: ${warning.text}`]);
  }));
}

function downloadOutput() {
  const url = URL.createObjectURL(new Blob([outputText], { type: "text/plain" }));
  const link = element("a", { href: url, download: "output.txt" });
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

// ---- The chase, step by step -----------------------------------------------------------

let report = null;
let replay = null;
let playTimer = 0;

function dependencyText(number) {
  const dependency = report.dependencies[number - 1];
  if (dependency.kind === "join") {
    return `*(${dependency.components.map((part) => part.join(",")).join("|")})`;
  }
  const arrow = dependency.kind === "multivalued" ? "->>" : "->";
  return `${dependency.left.join(",")}${arrow}${[].concat(dependency.right).join(",")}`;
}

// The attributes a new row takes from each of its source rows, in the report's order: a join
// dependency's components; for X->>Y, X with Y, then X with every other attribute.
function joinedParts(dependency) {
  if (dependency.kind === "join") return dependency.components;
  const first = new Set(dependency.left.concat(dependency.right));
  const rest = report.attributes.filter((name) => !first.has(name));
  return [report.attributes.filter((name) => first.has(name)),
    report.attributes.filter((name) => dependency.left.includes(name)).concat(rest)];
}

// The rows the chase added, by index, among those shown: every row past the initial ones.
function addedRows(rowCount) {
  const initial = report.rowCount ?? report.initialTableau.length;
  const rows = new Set();
  for (let row = initial; row < rowCount; ++row) rows.add(row);
  return rows;
}

function rowNames(rows) {
  const named = rows.slice(0, kNamedRows).map((row) => `R${row}`).join(", ");
  return rows.length > kNamedRows ? `${named}, … (${rows.length} rows)` : named;
}

// "b24 becomes b14 in R2", one clause for each old and new symbol.
function changeText(changes) {
  const clauses = new Map();
  for (const change of changes) {
    const key = `${change.old} becomes ${change.new}`;
    clauses.set(key, (clauses.get(key) || []).concat(change.row));
  }
  const named = [...clauses].slice(0, kNamedRows);
  const text = named.map(([clause, rows]) => `${clause} in ${rowNames(rows)}`).join("; ");
  const more = clauses.size - named.length;
  return more ? `${text}; … (${more} more symbols replaced)` : text;
}

function addRowCues(step) {
  const sources = new Map();
  step.sourceRows.forEach((row, part) => {
    const parts = sources.get(row - 1);
    sources.set(row - 1, parts ? `${parts},${part + 1}` : String(part + 1));
  });
  return { sources, newRow: step.row - 1 };
}

function stepCues(step) {
  const added = addedRows(replay.cells.length);
  // Once every step is applied the tableau is the final one, and its all-distinguished row is
  // marked as the final tableau marks it.
  const atEnd = replay.position === report.steps.length && !report.leftOut.steps;
  const distinguishedRow = atEnd && report.lossless ? report.distinguishedRow - 1 : undefined;
  return Object.assign(stepOwnCues(step, added), { distinguishedRow });
}

function stepOwnCues(step, added) {
  if (!step) return { added };
  if (step.kind === "addRow") return Object.assign(addRowCues(step), { added });
  const dependency = report.dependencies[step.dependency - 1];
  const column = (name) => report.attributes.indexOf(name);
  const groups = new Map();
  step.agreeingRows.forEach((group, index) => {
    for (const row of group) groups.set(row - 1, index + 1);
  });
  const changed = new Map(step.changes.map((change) =>
    [`${change.row - 1},${change.column - 1}`, change.old]));
  const rhs = column(dependency.right);
  const shown = replay.cells.length ? replay.cells[0].length : 0;
  const extra = rhs < shown ? undefined : { column: rhs, name: dependency.right,
    cells: replay.columnPast(rhs, report.components, report.attributes) };
  return { lhs: new Set(dependency.left.map(column)), rhs, groups, changed, added, extra };
}

function stepLabel(position, count) {
  if (position === 0) return `Initial tableau: step 0 of ${count}`;
  const step = report.steps[position - 1];
  const dependency = report.dependencies[step.dependency - 1];
  const needed = whySteps().has(position) ? " · ★ the verdict depends on it" : "";
  return `Step ${position} of ${count} · pass ${step.pass} · ${dependencyText(step.dependency)}` +
    ` (line ${dependency.line})${needed}`;
}

// The steps the all-distinguished row depends on, when the report could tell.
function whySteps() {
  const why = report && report.whyLossless;
  return new Set(why && why.available ? why.steps : []);
}

function stepDetail(position, count) {
  if (position === 0) {
    return count ? "Each row holds a (distinguished) under its component's attributes." :
      "No dependency changes a cell.";
  }
  const step = report.steps[position - 1];
  if (step.kind === "addRow") {
    const text = addRowText(step);
    return position === count ? `${text} ${endOfTrace()}` : text;
  }
  let groups = step.agreeingRows.filter((group) => group.length).map(rowNames).join("; ");
  let changes = changeText(step.changes);
  if (step.agreeingRowCount !== undefined) {
    groups = `${groups || "Rows"} (${step.agreeingRowCount} rows in all)`;
    const below = step.changeCount - step.changes.length;
    if (below) changes += `${changes ? "; " : ""}${below} changes below row ${kShownRows}`;
  }
  const left = report.dependencies[step.dependency - 1].left.join(",");
  let text = `${groups} agree on ${left}; ${changes}.`;
  if (position === count) text += " " + endOfTrace();
  return text;
}

// "R5 is added: R1's symbols on A,B and R3's on B,C,D; R5 = (a1, a2, b13, a4)."
function addRowText(step) {
  const parts = joinedParts(report.dependencies[step.dependency - 1]);
  const takes = step.sourceRows.slice(0, kNamedRows).map((row, part) =>
    `R${row}'s symbols on ${parts[part].join(",")}`);
  if (step.sourceRows.length > kNamedRows) takes.push(`… (${step.sourceRows.length} rows)`);
  return `R${step.row} is added (+): it takes ${takes.join(" and ")}; ` +
    `R${step.row} = (${step.cells.join(", ")}).`;
}

function endOfTrace() {
  if (report.leftOut.steps) {
    return `After step ${report.leftOut.steps.after} the chase ran on, unlisted, to its verdict.`;
  }
  if (report.lossless) return `R${report.distinguishedRow} is now all distinguished: the chase stops.`;
  const what = report.addedRows ? "changes a cell or adds a row" : "changes a cell";
  return `Then no dependency ${what}: the chase has reached its fixpoint.`;
}

function showStep(position) {
  const count = report.steps.length;
  position = Math.max(0, Math.min(position, count));
  replay.moveTo(position);
  const step = report.steps[position - 1];
  $("step-label").textContent = stepLabel(position, count);
  $("step-text").classList.toggle("why-step", whySteps().has(position));
  $("step-detail").textContent = stepDetail(position, count);
  const caption = position ? `Tableau after step ${position}` : "Initial tableau";
  $("step-tableau").replaceChildren(tableauTable(caption, report.attributes, replay.cells,
    stepCues(step)), rowsNote(report.rowCount));
  $("step-tableau").dataset.position = position;
  markScrolling();
  $("step-tableau").dataset.steps = count;
  const focused = document.activeElement;
  $("step-first").disabled = $("step-back").disabled = position === 0;
  $("step-forward").disabled = $("step-last").disabled = position === count;
  $("step-play").disabled = count === 0;
  if (position === count) stopPlaying();
  // A button just disabled would drop the focus to the page body: the button that goes the
  // other way takes it, or, with no step at all, the step's text.
  if (focused && focused.disabled) {
    const back = position === 0 ? $("step-forward") : $("step-back");
    (back.disabled ? $("step-text") : back).focus();
  }
}

// A tableau wider than its box says that it scrolls, and can be scrolled from the keyboard.
function markScrolling() {
  for (const wrap of document.querySelectorAll(".table-wrap")) {
    const hint = wrap.querySelector(".scroll-hint");
    const scrolls = wrap.scrollWidth > wrap.clientWidth + 1;
    wrap.classList.toggle("scrolls", scrolls);
    if (scrolls) {
      wrap.tabIndex = 0;
      if (!hint) {
        wrap.prepend(element("p", { class: "scroll-hint" },
          "Wider than the page: scroll sideways (→) for the rest of the columns."));
      }
    } else {
      wrap.removeAttribute("tabindex");
      if (hint) hint.remove();
    }
  }
}

// Says how many rows the worker cut (tableau_view.js draws no more than kShownRows).
function rowsNote(total) {
  if (total === undefined) return "";
  return element("p", { class: "note" }, `The first ${kShownRows} of ${total} rows.`);
}

function step(delta) {
  if (replay) showStep(replay.position + delta);
}

function stopPlaying() {
  clearInterval(playTimer);
  playTimer = 0;
  $("step-play").textContent = "Play";
  $("step-play").setAttribute("aria-pressed", "false");
}

function togglePlay() {
  if (!replay) return;
  if (playTimer) return stopPlaying();
  if (replay.position === report.steps.length) showStep(0);
  playTimer = setInterval(() => step(1), kPlayMilliseconds);
  $("step-play").textContent = "Pause";
  $("step-play").setAttribute("aria-pressed", "true");
}

// ---- The final tableau and the counterexample ------------------------------------------

function finalCues() {
  const changed = new Map();
  report.finalTableau.forEach((cells, row) => cells.forEach((symbol, column) => {
    const old = (report.initialTableau[row] || [])[column];
    if (old !== undefined && old !== symbol) changed.set(`${row},${column}`, old);
  }));
  const distinguishedRow = report.lossless ? report.distinguishedRow - 1 : undefined;
  const added = new Set((report.addedRows || []).map((row) => row - 1));
  return { changed, distinguishedRow, added };
}

function finalNote() {
  let passes = report.passes === undefined ? "" : report.lossless ?
    `The chase stopped in pass ${report.passes}. ` :
    `The chase ran ${report.passes} pass${report.passes === 1 ? "" : "es"}. `;
  const count = (report.addedRows || []).length;
  if (count) passes += `It added ${count} row${count === 1 ? "" : "s"} (+). `;
  if (report.lossless) return `${passes}Row R${report.distinguishedRow} is all distinguished (✓).`;
  return `${passes}The chase reached its fixpoint and no row is all distinguished.`;
}

function showFinal() {
  $("final-note").textContent = finalNote();
  $("final-tableau").replaceChildren(tableauTable("Final tableau", report.attributes,
    report.finalTableau, finalCues()), rowsNote(report.finalRowCount));
  const counterexample = report.counterexample;
  $("counterexample-section").hidden = !counterexample;
  if (!counterexample) return;
  $("counterexample-relation").replaceChildren(tableauTable("Counterexample relation",
    report.attributes, counterexample.relation, {}, (row) => `t${row + 1}`),
  rowsNote(counterexample.rowCount));
  $("counterexample-tuple").textContent = `(${counterexample.tuple.join(", ")})`;
}

function showLeftOut() {
  const notes = [];
  if (report.leftOut.steps) {
    notes.push(`Only the first ${report.leftOut.steps.after} steps are listed.`);
  }
  if (report.leftOut.columns) {
    const { shown, total } = report.leftOut.columns;
    notes.push(`Tableaux show the first ${shown} of ${total} columns.`);
  }
  $("left-out").hidden = notes.length === 0;
  $("left-out").textContent = notes.join(" ");
}

// ---- The checks after the verdict --------------------------------------------------------

const names = (list) => (list.length ? list.join(",") : "{}");
const fdText = (dependency) => `${names(dependency.left)}->${dependency.right}`;

function checkBlock(title, ...children) {
  return element("div", { class: "checks" }, [element("h3", {}, title), ...children]);
}

function listOf(items) {
  return element("ul", {}, items.map((item) => element("li", {}, item)));
}

function preservationBlock(check) {
  if (check.preserved) {
    return checkBlock("Dependency preservation", element("p", {},
      "Preserved: every dependency follows from those that hold within the components."));
  }
  const lost = check.lost.map((entry) => [element("code", {}, fdText(entry)),
    ": from ", element("code", {}, names(entry.left)), " the components reach only ",
    element("code", {}, names(entry.closure))]);
  const more = check.lostCount - check.lost.length;
  return checkBlock("Dependency preservation",
    element("p", {}, `Not preserved: ${check.lostCount} lost.`), listOf(lost),
    more > 0 ? element("p", {}, `${more} more are left out of this list.`) : "");
}

function keysBlock(check) {
  const count = `${check.complete ? "" : "at least "}${check.count} candidate ` +
    `key${check.count === 1 ? "" : "s"}`;
  const first = check.keys.length < check.count ? `; the first ${check.keys.length}` : "";
  return checkBlock("Keys", element("p", {}, `The relation has ${count}${first}:`),
    listOf(check.keys.map((key) => element("code", {}, names(key)))));
}

function closuresBlock(closures) {
  return checkBlock("Closure", listOf(closures.map((closure) => [
    element("code", {}, `${names(closure.of)}⁺`), " = ", element("code", {},
      names(closure.closure))])));
}

function formText(form) {
  const fourth = form.fourthViolation ? `; not 4NF: ${names(form.fourthViolation.left)}->>` +
    `${names(form.fourthViolation.right)}` : "";
  switch (form.form) {
    case "BCNF": return `BCNF${fourth}`;
    case "3NF": return `3NF, not BCNF: ${fdText(form.bcnfViolation)}, ` +
      `${names(form.bcnfViolation.left)} not a superkey${fourth}`;
    case "neither": return `neither 3NF nor BCNF: ${fdText(form.thirdViolation)}, ` +
      `${names(form.thirdViolation.left)} not a superkey, ${form.thirdViolation.right} ` +
      `not prime${fourth}`;
    default: return "not checked";
  }
}

function formsBlock(forms) {
  return checkBlock("Normal forms", listOf(forms.slice(0, kShownRows).map((form) =>
    `R${form.row}: ${formText(form)}`)), rowsNote(report.rowCount));
}

function repairBlock(repair) {
  const made = repair.distinguishedRow ?
    ` With it, the chase makes R${repair.distinguishedRow} all distinguished.` : "";
  const parts = [element("p", {}, [`Adding the component R${repair.row}: `,
    element("code", {}, names(repair.added)), ` makes the join lossless.${made}`])];
  const dependency = repair.twoComponentDependency;
  if (dependency) {
    parts.push(element("p", {}, ["As it stands, the join would be lossless if ",
      element("code", {}, `${names(dependency.left)}->${names(dependency.right)}`), " held."]));
  }
  return checkBlock("Repair", ...parts);
}

function whyBlock(why) {
  if (!why.available) {
    return checkBlock("Why lossless", element("p", {},
      "Not available: the chase was not listed to its end."));
  }
  if (why.steps.length === 0) {
    return checkBlock("Why lossless", element("p", {},
      "The all-distinguished row depends on no step."));
  }
  const links = why.steps.map((position) => element("button", { type: "button",
    class: "step-link", "data-step": position, "aria-label": `Show step ${position}` },
  `★ ${position}`));
  for (const link of links) {
    link.addEventListener("click", () => showStep(Number(link.dataset.step)));
  }
  return checkBlock("Why lossless", element("p", {}, [
    `The all-distinguished row depends on ${why.steps.length} of the ${report.steps.length} ` +
    "steps: ", ...links]));
}

function showChecks() {
  const blocks = [];
  if (report.preservation) blocks.push(preservationBlock(report.preservation));
  if (report.keys) blocks.push(keysBlock(report.keys));
  if (report.closures) blocks.push(closuresBlock(report.closures));
  if (report.normalForms) blocks.push(formsBlock(report.normalForms));
  if (report.repair) blocks.push(repairBlock(report.repair));
  if (report.whyLossless) blocks.push(whyBlock(report.whyLossless));
  $("checks").replaceChildren(...blocks);
  $("checks-note").hidden = !report.functionalOnly;
  $("checks-note").textContent = "These checks use the functional dependencies alone, but " +
    "for the test of 4NF.";
  $("why-key").hidden = whySteps().size === 0;
}

function showReport(answer) {
  stopPlaying();
  report = answer.report && !answer.report.error ? answer.report : null;
  $("chase-section").hidden = $("final-section").hidden = !report;
  $("checks-section").hidden = !report;
  if (!report) {
    replay = null;
    $("counterexample-section").hidden = true;
    return;
  }
  const rows = report.leftOut.rows;
  if (rows) [report.rowCount, report.finalRowCount] = [rows.total, rows.finalTotal];
  replay = new StepReplay(report);
  for (const key of document.querySelectorAll(".added-only")) key.hidden = !report.addedRows;
  showChecks();
  showStep(0);
  showFinal();
  showLeftOut();
  markScrolling();
}

// ---- Wiring ----------------------------------------------------------------------------

let requestStarted = 0;

// The worker's memory as the page last heard of it, for the timing line's data.
function noteMemory(message) {
  if (message.memoryBytes) $("timing").dataset.memoryBytes = message.memoryBytes;
}

function finished() {
  progress.end();
  document.body.dataset.runs = Number(document.body.dataset.runs || 0) + 1;
}

const engine = new Engine({
  run(message) {
    showVerdict(message.document.run, performance.now() - requestStarted);
    noteMemory(message);
    progress.tracing();
  },
  report(message) {
    showReport(message.document);
    noteMemory(message);
    $("timing").dataset.reportMs = (performance.now() - requestStarted).toFixed(3);
    finished();
  },
  // The verdict, output file and warnings shown stand; only the steps are missing.
  reportFailure(message) {
    showReport({});
    noteMemory(message);
    $("report-status").hidden = false;
    $("report-status").textContent = "The steps of the chase could not be made " +
      `(${message.message}); the verdict and the output file above stand.`;
    $("timing").dataset.reportMs = (performance.now() - requestStarted).toFixed(3);
    finished();
  },
  failure(message) {
    const verdict = $("verdict");
    verdict.className = "verdict failed";
    verdict.textContent = `✗ The engine stopped (${message.message}); ` +
      "the input may need more memory than the browser gives a page.";
    showReport({});
    finished();
  },
});

function runInput() {
  writeLink(inputText());
  $("report-status").hidden = true;
  requestStarted = performance.now();
  progress.begin();
  engine.run(inputText(), readOptions());
}

function fillExamples() {
  for (const example of kExamples) {
    $("examples").append(element("option", { value: example.file }, example.label));
  }
  $("examples").addEventListener("change", () => {
    const file = $("examples").value;
    if (!file) return;
    if (kExamples.find((example) => example.file === file).general) setReading(true);
    setInput(kExampleTexts[file], file);
  });
}

function allowDrop() {
  const box = document.documentElement;
  box.addEventListener("dragover", (event) => {
    event.preventDefault();
    $("editor-box").classList.add("dropping");
  });
  box.addEventListener("dragleave", () => $("editor-box").classList.remove("dropping"));
  box.addEventListener("drop", (event) => {
    event.preventDefault();
    $("editor-box").classList.remove("dropping");
    openFile(event.dataTransfer.files[0]);
  });
}

// Arrow keys, Home and End step through the chase wherever typing does not need them.
function onKey(event) {
  if (event.target.closest("textarea, input, select") || event.altKey || event.ctrlKey ||
      event.metaKey) {
    return;
  }
  const moves = { ArrowLeft: -1, ArrowRight: 1, Home: -Infinity, End: Infinity };
  if (!(event.key in moves) || !replay) return;
  event.preventDefault();
  const delta = moves[event.key];
  showStep(Number.isFinite(delta) ? replay.position + delta : delta < 0 ? 0 : report.steps.length);
}

async function copyLink() {
  if (linkRefusal) {
    $("link-status").textContent = `${linkRefusal} No link was copied.`;
    return;
  }
  try {
    await navigator.clipboard.writeText(location.href);
    $("link-status").textContent = "Link copied.";
  } catch (error) {
    $("link-status").textContent = "The address bar holds the link to this input.";
  }
}

function wire() {
  fillExamples();
  allowDrop();
  editor.addEventListener("input", () => {
    $("examples").value = "";
    inputChanged();
  });
  // A paste that makes the input too large for the editor takes a large file's way, before the
  // text area has to lay it out.
  editor.addEventListener("paste", (event) => {
    const pasted = event.clipboardData.getData("text/plain");
    const value = editor.value;
    const text = value.slice(0, editor.selectionStart) + pasted + value.slice(editor.selectionEnd);
    if (editor.readOnly || text.length <= kMaxEditorBytes) return;
    event.preventDefault();
    setInput(text, "", "The pasted input");
  });
  editor.addEventListener("scroll", () => { $("gutter").scrollTop = editor.scrollTop; });
  $("open-file").addEventListener("click", () => $("file-input").click());
  $("file-input").addEventListener("change", () => {
    openFile($("file-input").files[0]);
    $("file-input").value = "";  // so that choosing the same file again opens it again
  });
  $("copy-link").addEventListener("click", copyLink);
  $("general-dependencies").addEventListener("change", () => inputChanged(0));
  $("closure-of").addEventListener("input", () => inputChanged());
  $("edit-held").addEventListener("click", editHeldInput);
  $("download").addEventListener("click", downloadOutput);
  $("step-first").addEventListener("click", () => showStep(0));
  $("step-back").addEventListener("click", () => step(-1));
  $("step-forward").addEventListener("click", () => step(1));
  $("step-last").addEventListener("click", () => showStep(Infinity));
  $("step-play").addEventListener("click", togglePlay);
  document.addEventListener("keydown", onKey);
  window.addEventListener("resize", markScrolling);
  // A link pasted into the address bar; the page's own anchors (#editor, the skip link) hold
  // no input and are left alone.
  window.addEventListener("hashchange", () => {
    const linked = linkedInput();
    if (linked.text === null && !linked.inputBroken) return;
    if (linked.text === inputText() && linked.general === readOptions().generalDependencies) {
      return;
    }
    openLink(linked);
  });
}

wire();
openLink(linkedInput());
