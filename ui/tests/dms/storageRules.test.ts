// @vitest-environment node
import { initials, toggleLevel } from "../../src/modules/dms/manage/accessLevels";
import { typedExtension } from "../../src/modules/dms/manage/DmsSettingsPage";
import { formatStorageBytes, readStats } from "../../src/modules/dms/manage/storageBytes";

describe("storage figures", () => {
  it.each([
    [1023, "1023 B"],
    [1024, "1.0 KB"],
    [1536, "1.5 KB"],
    [1_048_576, "1.00 MB"],
    [1_073_741_824, "1.00 GB"],
  ])("%i bytes → %s", (bytes, text) => expect(formatStorageBytes(bytes)).toBe(text));

  it("reads absent fields of an answer as zero or empty, and no answer as no figures", () => {
    expect(readStats(null)).toBeNull();
    expect(readStats({})).toEqual({ total_bytes: 0, document_count: 0, by_type: [], by_month: [], by_storage_place: [] });
    expect(readStats({ by_type: [{ label: "invoice", bytes: "10", count: 2 }] })?.by_type).toEqual([{ label: "invoice", bytes: 10, count: 2 }]);
  });

  it.each([
    [" .PDF ", "pdf"],
    ["docx", "docx"],
    ["   ", ""],
  ])("typed extension %j is stored as %j", (typed, ext) => expect(typedExtension(typed)).toBe(ext));
});

describe("access levels", () => {
  it.each([
    ["Karim Benali", "KB"],
    ["amina", "A"],
    ["Nadia Sarah Haddad", "NS"],
  ])("initials of %j are %s", (name, letters) => expect(initials(name)).toBe(letters));

  it("toggles a level in and out", () => {
    expect(toggleLevel(["read"], "get")).toEqual(["read", "get"]);
    expect(toggleLevel(["read", "get"], "read")).toEqual(["get"]);
  });
});
