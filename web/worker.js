// The page's worker: it holds the engine and answers each request with two messages, the run
// (verdict, output file, warnings) as soon as the tool's engine has it, then the report with
// the steps of the chase. The page ends a worker that is busy with an input it no longer needs.
const enginePromise = createLosslessJoinEngine();

function answer(engine, request, report) {
  const started = performance.now();
  const options = Object.assign({}, request.options, { report });
  const document = JSON.parse(engine.runPage(request.input, JSON.stringify(options)));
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
