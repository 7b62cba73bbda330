import { REVOKE_DELAY_MS, saveFile } from "../../src/kit/saveFile";

const blob = new Blob(["x"], { type: "text/csv" });
let clicks: { href: string; download: string; inDocument: boolean }[];

beforeEach(() => {
  clicks = [];
  URL.createObjectURL = vi.fn(() => "blob:test/1");
  URL.revokeObjectURL = vi.fn();
  vi.spyOn(HTMLAnchorElement.prototype, "click").mockImplementation(function (this: HTMLAnchorElement) {
    clicks.push({ href: this.href, download: this.download, inDocument: document.body.contains(this) });
  });
});

afterEach(() => {
  delete (window as { showSaveFilePicker?: unknown }).showSaveFilePicker;
  vi.restoreAllMocks();
  vi.useRealTimers();
});

function picker(impl: () => Promise<unknown>) {
  const fn = vi.fn(impl);
  (window as { showSaveFilePicker?: unknown }).showSaveFilePicker = fn;
  return fn;
}

describe("saveFile", () => {
  it("writes through the picker with the suggested name and one file type", async () => {
    const written: unknown[] = [];
    const fn = picker(async () => ({
      createWritable: async () => ({ write: async (b: Blob) => void written.push(b), close: async () => written.push("closed") }),
    }));
    await saveFile(blob, "BalanceGenerale_2026-03-31.csv", "text/csv", "csv");
    expect(fn).toHaveBeenCalledWith({ suggestedName: "BalanceGenerale_2026-03-31.csv", types: [{ description: "Document", accept: { "text/csv": [".csv"] } }] });
    expect(written).toEqual([blob, "closed"]);
    expect(clicks).toEqual([]);
  });

  it("ends silently when the user cancels the picker", async () => {
    picker(() => Promise.reject(new DOMException("cancelled", "AbortError")));
    await saveFile(blob, "a.csv", "text/csv", "csv");
    expect(clicks).toEqual([]);
  });

  it("falls back to the link when the picker fails otherwise", async () => {
    picker(() => Promise.reject(new DOMException("no", "SecurityError")));
    await saveFile(blob, "a.csv", "text/csv", "csv");
    expect(clicks).toEqual([{ href: "blob:test/1", download: "a.csv", inDocument: true }]);
  });

  it("without a picker clicks a download link in the document and releases the address 60 s later", async () => {
    vi.useFakeTimers();
    await saveFile(blob, "GrandLivre_512.xlsx", "application/x", "xlsx");
    expect(clicks).toEqual([{ href: "blob:test/1", download: "GrandLivre_512.xlsx", inDocument: true }]);
    expect(document.querySelector("a[download]")).toBeNull();
    vi.advanceTimersByTime(REVOKE_DELAY_MS - 1);
    expect(URL.revokeObjectURL).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(URL.revokeObjectURL).toHaveBeenCalledWith("blob:test/1");
  });
});
