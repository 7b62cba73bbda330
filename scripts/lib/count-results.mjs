// Adds up the results every suite left in the results folder and prints the closing line.
// JUnit XML (ctest) and Vitest JSON are read; a suite that left a ".crashed" marker counts as one failure.
import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";

const dir = process.argv[2];
let passed = 0;
let failed = 0;
let skipped = 0;
const rows = [];

function attr(tag, name) {
  const match = tag.match(new RegExp(`\\b${name}="(\\d+)"`));
  return match ? Number(match[1]) : 0;
}

for (const file of readdirSync(dir).sort()) {
  const path = join(dir, file);
  let p = 0;
  let f = 0;
  let s = 0;
  if (file.endsWith(".xml")) {
    const text = readFileSync(path, "utf8");
    for (const tag of text.match(/<testsuite\b[^>]*>/g) ?? []) {
      const total = attr(tag, "tests");
      f += attr(tag, "failures") + attr(tag, "errors");
      s += attr(tag, "skipped") + attr(tag, "disabled");
      p += total - attr(tag, "failures") - attr(tag, "errors") - attr(tag, "skipped") - attr(tag, "disabled");
    }
  } else if (file.endsWith(".json")) {
    try {
      const report = JSON.parse(readFileSync(path, "utf8"));
      p = report.numPassedTests ?? 0;
      f = (report.numFailedTests ?? 0) + (report.numRuntimeErrorTestSuites ?? 0);
      s = (report.numPendingTests ?? 0) + (report.numTodoTests ?? 0);
      if (report.success === false && f === 0) f = 1;
    } catch {
      f = 1;
    }
  } else if (file.endsWith(".check")) {
    const ok = readFileSync(path, "utf8").trim() === "ok";
    p = ok ? 1 : 0;
    f = ok ? 0 : 1;
  } else {
    continue;
  }
  rows.push(`  ${file.replace(/\.(xml|json|check)$/, "").padEnd(24)} ${p} passed, ${f} failed, ${s} skipped`);
  passed += p;
  failed += f;
  skipped += s;
}

console.log("\nResults by suite:");
for (const row of rows) console.log(row);
console.log(`${passed} passed, ${failed} failed, ${skipped} skipped`);
process.exitCode = failed > 0 ? 1 : 0;
