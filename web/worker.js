// The page's worker: it holds the engine and answers each request with two messages, the run
// (verdict, output file, warnings) as soon as the tool's engine has it, then the report with
// the steps of the chase. The page ends a worker that is busy with an input it no longer needs.
const enginePromise = createLosslessJoinEngine();

// The page draws at most `rows` rows of a tableau. A report of a larger input is cut to them
// here, so the page is neither handed nor made to copy what it would never show; the counts
// of what was cut stay, for the page to say so.
function cutToShownRows(report, rows) {
  if (!report || !report.initialTableau || report.initialTableau.length <= rows) return;
  report.rowCount = report.initialTableau.length;
  report.finalRowCount = report.finalTableau.length;
  for (const member of ["components", "initialTableau", "finalTableau"]) {
    report[member] = report[member].slice(0, rows);
  }
  if (report.counterexample) {
    report.counterexample.rowCount = report.counterexample.relation.length;
    report.counterexample.relation = report.counterexample.relation.slice(0, rows);
  }
  for (const step of report.steps || []) {
    if (step.kind === "addRow") continue;  // its new row is past the rows drawn, or in them
    step.changeCount = step.changes.length;
    step.changes = step.changes.filter((change) => change.row <= rows);
    step.agreeingRowCount = step.agreeingRows.reduce((sum, group) => sum + group.length, 0);
    step.agreeingRows = step.agreeingRows.map((group) => group.filter((row) => row <= rows));
  }
}

function answer(engine, request, report) {
  const started = performance.now();
  const options = Object.assign({}, request.options, { report });
  const document = JSON.parse(engine.runPage(request.input, JSON.stringify(options)));
  cutToShownRows(document.report, request.shownRows);
  return { id: request.id, milliseconds: performance.now() - started, document };
}

self.onmessage = async (event) => {
  const request = event.data;
  try {
    const engine = await enginePromise;
    self.postMessage(Object.assign({ kind: "run" }, answer(engine, request, false)));
    self.postMessage(Object.assign({ kind: "report" }, answer(engine, request, true)));
  } catch (error) {
    // An abort (memory exhausted) leaves the engine unusable; the page starts a new worker.
    self.postMessage({ kind: "failure", id: request.id, message: String(error) });
  }
};
