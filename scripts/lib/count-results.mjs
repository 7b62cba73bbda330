// Adds up the results every suite left in the results folder and prints the closing line.
// JUnit XML (ctest) and Vitest JSON are read; a suite that left a ".crashed" marker counts as one failure.
import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";

const dir = process.argv[2];
let passed = 0;
let failed = 0;
let skipped = 0;
const rows = [];
// The names of failed tests are printed last, so even the tail of a long log says which ones failed.
const failures = [];
// Tests that failed and then passed when run again (Vitest keeps the first try's failure).
const secondTries = [];

function firstLine(text) {
  return (text ?? "").replace(/\u001b\[[0-9;]*m/g, "").trim().split("\n")[0].slice(0, 300);
}

function xmlText(text) {
  return (text ?? "")
    .replace(/&#(\d+);/g, (_, code) => String.fromCharCode(Number(code)))
    .replace(/&quot;/g, '"').replace(/&apos;/g, "'").replace(/&lt;/g, "<").replace(/&gt;/g, ">").replace(/&amp;/g, "&");
}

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
    for (const testcase of text.split("<testcase").slice(1)) {
      const failure = testcase.match(/<(?:failure|error)\b([^>]*)>/);
      if (!failure) continue;
      const name = testcase.match(/\bname="([^"]*)"/)?.[1] ?? "?";
      failures.push(`  ${file}: ${name}: ${firstLine(xmlText(failure[1].match(/\bmessage="([^"]*)"/)?.[1]))}`);
    }
  } else if (file.endsWith(".json")) {
    try {
      const report = JSON.parse(readFileSync(path, "utf8"));
      p = report.numPassedTests ?? 0;
      f = (report.numFailedTests ?? 0) + (report.numRuntimeErrorTestSuites ?? 0);
      s = (report.numPendingTests ?? 0) + (report.numTodoTests ?? 0);
      if (report.success === false && f === 0) f = 1;
      for (const fileResult of report.testResults ?? []) {
        const where = fileResult.name?.replace(/^.*?\/(?=(tests|e2e|src)\/)/, "") ?? file;
        for (const test of fileResult.assertionResults ?? []) {
          if (test.status === "failed") failures.push(`  ${where}: ${test.fullName}: ${firstLine(test.failureMessages?.[0])}`);
          if (test.status === "passed" && (test.failureMessages ?? []).length > 0) secondTries.push(`  ${where}: ${test.fullName}: ${firstLine(test.failureMessages[0])}`);
        }
        if (fileResult.status === "failed" && !(fileResult.assertionResults ?? []).some((t) => t.status === "failed")) {
          failures.push(`  ${where}: ${firstLine(fileResult.message) || "the file failed to run"}`);
        }
      }
    } catch {
      f = 1;
    }
  } else if (file.endsWith(".check")) {
    const ok = readFileSync(path, "utf8").trim() === "ok";
    p = ok ? 1 : 0;
    f = ok ? 0 : 1;
    if (!ok) failures.push(`  ${file.replace(/\.check$/, "")}`);
  } else {
    continue;
  }
  let exit = null;
  try {
    exit = readFileSync(`${path}.exit`, "utf8").trim();
  } catch {
    // The suite ended with status 0.
  }
  if (exit !== null && f === 0) {
    f = 1;
    failures.push(`  ${file}: exited with status ${exit} although no test failed (an error outside the tests: see its output)`);
  }
  rows.push(`  ${file.replace(/\.(xml|json|check)$/, "").padEnd(24)} ${p} passed, ${f} failed, ${s} skipped`);
  passed += p;
  failed += f;
  skipped += s;
}

if (secondTries.length > 0) {
  console.log("\nPassed on a second try (the first try's failure beside each):");
  for (const line of secondTries) console.log(line);
}
if (failures.length > 0) {
  console.log("\nFailed tests:");
  for (const line of failures) console.log(line);
}
console.log("\nResults by suite:");
for (const row of rows) console.log(row);
console.log(`${passed} passed, ${failed} failed, ${skipped} skipped`);
process.exitCode = failed > 0 ? 1 : 0;
