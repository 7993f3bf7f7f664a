// The comparison engine's side of bench_sheet: the same three sheets, the same two measures (a
// full recalculation and one edit of A1 with its dependents), medians printed as one JSON line.
'use strict';
const { HyperFormula } = require('hyperformula');

const colName = (c) => String.fromCharCode(64 + c);

// A1 is a value; every further cell of column A adds 1 to the one above it.
function chain(length) {
  const rows = [[1]];
  for (let r = 2; r <= length; ++r) rows.push([`=A${r - 1}+1`]);
  return rows;
}

// Rows 1 and 2 hold values; every further cell adds the two cells above it.
function twoAbove(rows, cols) {
  const out = [];
  for (let r = 1; r <= rows; ++r) {
    const row = [];
    for (let c = 1; c <= cols; ++c)
      row.push(r <= 2 ? c + r : `=${colName(c)}${r - 2}+${colName(c)}${r - 1}`);
    out.push(row);
  }
  return out;
}

// rows × cols values, then one row summing each whole column.
function columnSums(rows, cols) {
  const out = [];
  for (let r = 1; r <= rows; ++r) {
    const row = [];
    for (let c = 1; c <= cols; ++c) row.push((r * 7 + c * 13) % 100);
    out.push(row);
  }
  const sums = [];
  for (let c = 1; c <= cols; ++c) sums.push(`=SUM(${colName(c)}1:${colName(c)}${rows})`);
  out.push(sums);
  return out;
}

function median(runs, f) {
  const times = [];
  for (let i = 0; i < runs; ++i) {
    const t = process.hrtime.bigint();
    f(i);
    times.push(Number(process.hrtime.bigint() - t) / 1e6);
  }
  times.sort((a, b) => a - b);
  return times[Math.floor(times.length / 2)];
}

const runs = Number(process.argv[2] || 21);
const sheets = { chain: chain(500), twoAbove: twoAbove(50, 10), columnSums: columnSums(1000, 10) };
const result = {};
for (const [name, data] of Object.entries(sheets)) {
  const hf = HyperFormula.buildFromArray(data, { licenseKey: 'gpl-v3' });
  const full = median(runs, () => hf.rebuildAndRecalculate());
  const edit = median(runs, (i) => hf.setCellContents({ sheet: 0, col: 0, row: 0 }, [[(i + 1) % 7]]));
  result[name] = { full, edit };
}
console.log(JSON.stringify(result));
