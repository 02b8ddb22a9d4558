// Tableaux as table markup, and the tableau at any step of the chase. The chase runs in the
// engine; the page only replays the cell changes the report records, forward and back, so a
// tableau shown here is always one the engine wrote down.
"use strict";

// More rows than this are not drawn; the report keeps them all.
const kShownRows = 200;

function element(name, attributes = {}, children = []) {
  const node = document.createElement(name);
  for (const [key, value] of Object.entries(attributes)) {
    if (value !== undefined && value !== null && value !== false) node.setAttribute(key, value);
  }
  for (const child of [].concat(children)) {
    node.append(child instanceof Node ? child : document.createTextNode(String(child)));
  }
  return node;
}

// "a3" as a with subscript 3, "b2,1" as b with subscript 2,1: the textbook's notation. The
// name stays whole in the text, so copying and tests read "a3".
function symbolNode(name) {
  const node = element("span", { class: name.startsWith("a") ? "symbol dist" : "symbol" });
  node.append(name.charAt(0), element("sub", {}, name.slice(1)));
  return node;
}

// The rows of a tableau the page draws: all, or the first kShownRows.
function shownRowCount(rows) {
  return Math.min(rows.length, kShownRows);
}

function headerRow(attributes, columnCount, cues) {
  const cells = [element("th", { scope: "col" }, "")];
  for (let column = 0; column < columnCount; ++column) {
    let mark = "";
    let className;
    if (cues.lhs && cues.lhs.has(column)) [mark, className] = ["◆ ", "lhs"];
    if (cues.rhs === column) [mark, className] = ["▶ ", "rhs"];
    cells.push(element("th", { scope: "col", class: className }, mark + attributes[column]));
  }
  if (cues.extra) {
    cells.push(element("th", { scope: "col", class: "gap", title: "columns not shown" }, "…"),
      element("th", { scope: "col", class: "rhs" }, `▶ ${cues.extra.name}`));
  }
  return element("tr", {}, cells);
}

function bodyCell(symbol, old) {
  if (old === undefined) return element("td", { "data-symbol": symbol }, symbolNode(symbol));
  const cell = element("td", { class: "changed", "data-symbol": symbol });
  cell.append(element("del", {}, symbolNode(old)), " ", element("ins", {}, symbolNode(symbol)));
  return cell;
}

// A row's cues, each a class and a mark before its name: "≡1 R2", "←1 R1", "+ R5", "✓ R3".
function bodyRow(cells, row, label, cues) {
  const classes = [];
  const marks = [];
  const cue = (present, className, mark) => {
    if (!present) return;
    classes.push(className);
    if (mark) marks.push(mark);
  };
  const group = cues.groups && cues.groups.get(row);
  cue(group !== undefined, "agree", `≡${group}`);
  const source = cues.sources && cues.sources.get(row);
  cue(source !== undefined, "source", `←${source}`);
  cue(cues.added && cues.added.has(row), "added", "+");
  cue(cues.newRow === row, "new", "");
  cue(cues.distinguishedRow === row, "all-dist", "✓");
  const header = element("th", { scope: "row" }, marks.concat(label).join(" "));
  const tds = cells.map((symbol, column) =>
    bodyCell(symbol, cues.changed && cues.changed.get(`${row},${column}`)));
  if (cues.extra) {
    tds.push(element("td", { class: "gap" }, "…"), bodyCell(cues.extra.cells[row] ?? "?",
      cues.changed && cues.changed.get(`${row},${cues.extra.column}`)));
  }
  return element("tr", { class: classes.join(" ") || undefined }, [header, ...tds]);
}

// A <table> of `rows` (arrays of symbol names) under `attributes`. `cues` marks the current
// step: lhs (a Set of columns), rhs (a column), groups (row to group number), changed ("row,
// column" to the old symbol), sources (row to the part of a new row it gives), added (a Set of
// rows the chase added), newRow (the row the step added), distinguishedRow, and extra (a
// column past the ones shown, drawn after them: { column, name, cells }); all optional.
function tableauTable(caption, attributes, rows, cues = {}, rowLabel = (row) => `R${row + 1}`) {
  const columnCount = rows.length ? rows[0].length : 0;
  const table = element("table", { class: "tableau" }, element("caption", {}, caption));
  table.append(element("thead", {}, headerRow(attributes, columnCount, cues)));
  const body = element("tbody");
  for (let row = 0; row < shownRowCount(rows); ++row) {
    body.append(bodyRow(rows[row], row, rowLabel(row), cues));
  }
  table.append(body);
  return table;
}

// The tableau after any number of the report's steps. A step that adds a row appends it going
// forward and drops it going back; rows past the ones drawn are not kept.
class StepReplay {
  constructor(report) {
    this.steps = report.steps || [];
    this.cells = report.initialTableau.map((row) => row.slice());
    this.position = 0;  // steps applied; 0 is the initial tableau
  }

  moveTo(position) {
    while (this.position < position) this.apply(this.steps[this.position++], "new");
    while (this.position > position) this.apply(this.steps[--this.position], "old");
  }

  apply(step, side) {
    if (step.kind === "addRow") return this.addOrDrop(step, side === "new");
    for (const change of step.changes) {
      const row = this.cells[change.row - 1];
      if (row && change.column - 1 < row.length) row[change.column - 1] = change[side];
    }
  }

  // Column `column` (from 0) of the tableau now, when it is past the columns the report lists:
  // the initial symbols follow from the components (a<j> where the row's component holds the
  // attribute, b<i><j> elsewhere, b<i>,<j> once an index passes 9), then every change so far.
  // A row a step added holds a symbol the report does not give there: "?".
  columnPast(column, components, attributes) {
    const name = attributes[column];
    const cells = components.map((component, row) => {
      if (component.attributes.includes(name)) return `a${column + 1}`;
      return `b${row + 1}${row + 1 > 9 || column + 1 > 9 ? "," : ""}${column + 1}`;
    });
    for (const step of this.steps.slice(0, this.position)) {
      if (step.kind === "addRow") {
        cells[step.row - 1] = "?";
        continue;
      }
      for (const change of step.changes) {
        if (change.column - 1 === column && change.row - 1 < cells.length) {
          cells[change.row - 1] = change.new;
        }
      }
    }
    return cells;
  }

  addOrDrop(step, adding) {
    if (adding && this.cells.length === step.row - 1) this.cells.push(step.cells.slice());
    if (!adding && this.cells.length === step.row) this.cells.pop();
  }
}
