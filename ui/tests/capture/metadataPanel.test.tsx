import { render, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { MetadataPanel } from "../../src/modules/dms/capture/upload/UploadPanels";

const result = { preview: "", previewFull: "", ocrText: "", textFrom: "ocr" as const, metadata: { fileName: "scan.png", fileSize: 10, fileType: "image/png", createdAt: "2026-03-05T09:00:00Z" } };

describe("the upload's metadata panel", () => {
  it.each([
    ["2026-03-05", "05/03/2026"],
    ["", "—"],
  ])("shows the document's day %j as %j", (date, shown) => {
    render(<MetadataPanel file={new File(["x"], "scan.png", { type: "image/png" })} result={result} kind="PNG" date={date} clientName="" companyName="" />);
    expect(screen.getByText("Date").parentElement).toHaveTextContent(shown);
  });
});
