// Reads a workbook away from the page; only plain string rows come back.
import { workbookRows } from "./workbookRows";

self.onmessage = (event: MessageEvent<ArrayBuffer>) => {
  try {
    self.postMessage({ ok: true, sheets: workbookRows(new Uint8Array(event.data)) });
  } catch (error) {
    self.postMessage({ ok: false, error: error instanceof Error ? error.message : "unreadable workbook" });
  }
};
