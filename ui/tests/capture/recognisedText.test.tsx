import { render, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import "../../src/shell/i18n";
import type { EngineResult } from "../../src/modules/dms/capture/upload/enginePage";
import { afterRerun, canRerunOcr, scannedPagesText } from "../../src/modules/dms/capture/upload/recognisedText";
import { OcrPanel } from "../../src/modules/dms/capture/upload/UploadPanels";

const result = (over: Partial<EngineResult>): EngineResult => ({
  preview: "",
  previewFull: "data:image/jpeg;base64,AA",
  ocrText: "",
  textFrom: "ocr",
  metadata: { fileName: "scan.pdf", fileSize: 10, fileType: "application/pdf", createdAt: "2026-03-05T09:00:00Z" },
  ...over,
});

describe("recognised text rules", () => {
  it.each([
    ["every page read", ["un", "deux"], 2, null, "--- Page 1 ---\n\nun\n\n--- Page 2 ---\n\ndeux"],
    ["past the page limit", ["un"], 12, null, "--- Page 1 ---\n\nun\n\n[truncated — 11 more pages]"],
    ["page 3 failing keeps pages 1 and 2", ["un", "deux"], 5, 3, "--- Page 1 ---\n\nun\n\n--- Page 2 ---\n\ndeux"],
    ["page 1 failing keeps nothing", [], 5, 1, ""],
  ] as const)("a scan with %s", (_name, read, pageCount, failedPage, text) => {
    expect(scannedPagesText([...read], pageCount, failedPage)).toBe(text);
  });

  it.each([
    ["a photo or a scan", "ocr", true],
    ["a PDF's text layer, a workbook, a Word or text file, an unreadable file", "file", false],
  ] as const)("Re-run OCR for %s: %s", (_name, textFrom, allowed) => {
    expect(canRerunOcr(result({ textFrom }))).toBe(allowed);
  });

  it.each([
    ["a full second reading replaces the text", result({ ocrText: "again" }), "again", undefined],
    ["a failed second reading keeps the first's", result({ ocrText: "", ocrFailed: {} }), "before", { page: 2 }],
  ])("%s", (_name, again, text, failed) => {
    const kept = afterRerun(result({ ocrText: "before", ocrFailed: { page: 2 } }), again);
    expect(kept.ocrText).toBe(text);
    expect(kept.ocrFailed).toEqual(failed);
  });
});

describe("the upload's OCR panel", () => {
  it("says which page failed and offers Re-run OCR for a scan", () => {
    render(<OcrPanel result={result({ ocrText: "--- Page 1 ---\n\nun", ocrFailed: { page: 2 } })} rerunning={false} onRerun={() => undefined} />);
    expect(screen.getByRole("status").textContent).toBe("OCR failed on page 2 — the text of the pages before it is kept.");
    expect(screen.getByRole("button", { name: "Re-run OCR" })).toBeEnabled();
  });

  it("offers no Re-run OCR for a file's own text", () => {
    render(<OcrPanel result={result({ ocrText: "1 ligne", textFrom: "file" })} rerunning={false} onRerun={() => undefined} />);
    expect(screen.queryByRole("button", { name: /Re-run OCR/ })).toBeNull();
    expect(screen.getByTestId("extracted-text").textContent).toBe("1 ligne");
  });
});
