// The page's worker: it holds the engine and answers each request with two messages, the run
// (verdict, output file, warnings) as soon as the tool's engine has it, then the report with
// the steps of the chase, or the report's failure: a verdict once sent stands whatever becomes
// of the report. The page ends a worker that is busy with an input it no longer needs, and one
// whose engine failed.
const enginePromise = createLosslessJoinEngine();

// The input is a string (typed or pasted, handed over as UTF-8) or a file's bytes as they are.
// The report lists the rows the page draws and no more (page_run.h), so its size does not grow
// with the input's rows.
function answer(engine, request, report) {
  const started = performance.now();
  const options = Object.assign({}, request.options, { report, rows: request.shownRows });
  const document = JSON.parse(engine.runPage(request.input, JSON.stringify(options)));
  return { id: request.id, milliseconds: performance.now() - started, document,
    memoryBytes: engine.memoryBytes() };
}

self.onmessage = async (event) => {
  const request = event.data;
  let engine;
  try {
    engine = await enginePromise;
    self.postMessage(Object.assign({ kind: "run" }, answer(engine, request, false)));
  } catch (error) {
    // An abort (memory exhausted) leaves the engine unusable; the page starts a new worker.
    self.postMessage({ kind: "failure", id: request.id, message: String(error) });
    return;
  }
  try {
    self.postMessage(Object.assign({ kind: "report" }, answer(engine, request, true)));
  } catch (error) {
    let memoryBytes;
    try {
      memoryBytes = engine.memoryBytes();
    } catch (dead) {
      // after an abort the engine answers nothing
    }
    self.postMessage({ kind: "reportFailure", id: request.id, message: String(error),
      memoryBytes });
  }
};
