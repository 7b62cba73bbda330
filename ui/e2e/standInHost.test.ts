// The stand-in host copies tables and readers of the native host; these checks hold the copies
// against what the host build itself grants and reads (host_tables), so a change on one side cannot
// go unnoticed.
import { spawnSync } from "node:child_process";
import { existsSync, readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { describe, expect, it } from "vitest";
import { grantedOperations } from "./support/host/permissions";
import { CompanyAccessShape, CompanyShape, readRecord, TabsStateShape, UserShape, type RecordShape } from "./support/host/recordReader";

const tablesPath =
  process.env.VESK_HOST_TABLES ?? fileURLToPath(new URL("../../build/host/host-tables.json", import.meta.url));
// scripts/test names the file, so there a missing one fails; a lone run without a host build skips.
const available = process.env.VESK_HOST_TABLES !== undefined || existsSync(tablesPath);

const SHAPES: Record<string, RecordShape> = {
  User: UserShape,
  Company: CompanyShape,
  CompanyAccess: CompanyAccessShape,
  TabsState: TabsStateShape,
};

const tab = { id: "t1", path: "/dms", pinned: false };
const CASES: { record: string; input: unknown }[] = [
  { record: "User", input: { id: "1", email: "a@vesk.dz", username: "amina" } },
  { record: "User", input: ["1", "a@vesk.dz", "amina", "2026-01-01"] },
  { record: "User", input: ["1", "a@vesk.dz"] },
  { record: "User", input: { id: 1, email: "a@vesk.dz", username: "amina" } },
  { record: "User", input: { id: "1", email: "a@vesk.dz", username: "amina", created_at: null, extra: true } },
  { record: "User", input: "amina" },
  { record: "User", input: null },
  { record: "Company", input: { id: "1", name: "SARL Atlas" } },
  { record: "Company", input: { id: "1", name: "SARL Atlas", permissions: ["ais.read", 3] } },
  { record: "Company", input: { id: "1", name: "SARL Atlas", nif: 12 } },
  { record: "CompanyAccess", input: { company_id: "1", role: "admin", permissions: [] } },
  { record: "CompanyAccess", input: { company_id: "1", role: "admin" } },
  { record: "TabsState", input: { open_tabs: [tab], closed_history: [], groups: [] } },
  { record: "TabsState", input: { open_tabs: [{ ...tab, is_custom: true, custom_title: "Docs" }], closed_history: [{ path: "/ais", title: "Ais", closed_at: 5 }], active_path: "/dms", groups: [{ id: "g", name: "G", color: "#fff", collapsed: true }] } },
  { record: "TabsState", input: { open_tabs: [{ ...tab, pinned: "no" }], closed_history: [], groups: [] } },
  { record: "TabsState", input: { open_tabs: [], closed_history: [{ path: "/ais", title: "Ais", closed_at: -1 }], groups: [] } },
  { record: "TabsState", input: { open_tabs: [], closed_history: [{ path: "/ais", title: "Ais", closed_at: 1.5 }], groups: [] } },
  { record: "TabsState", input: { open_tabs: [], groups: [] } },
];

describe.skipIf(!available)("the stand-in host against the native host", () => {
  it("grants exactly the shell operations the host grants", () => {
    const tables = JSON.parse(readFileSync(tablesPath, "utf8")) as { granted_operations: string[] };
    expect(grantedOperations()).toEqual([...tables.granted_operations].sort());
  });

  it("accepts and refuses the records the host accepts and refuses, with the same fields", () => {
    const host = spawnSync(join(dirname(tablesPath), "host_tables"), ["read"], { input: JSON.stringify(CASES), encoding: "utf8" });
    expect(host.status, host.stderr).toBe(0);
    const native = (JSON.parse(host.stdout) as { ok: boolean; value?: unknown }[]).map(({ ok, value }) => ({ ok, value }));
    const standIn = CASES.map(({ record, input }) => {
      const read = readRecord(SHAPES[record]!, input);
      return read.ok ? { ok: true, value: read.value } : { ok: false, value: undefined };
    });
    expect(standIn.map((result, index) => ({ ...CASES[index], ...result }))).toEqual(
      native.map((result, index) => ({ ...CASES[index], ...result })),
    );
  });
});
