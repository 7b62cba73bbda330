// Parses a workbook away from the page: user files can be large or hostile.
import { workbookSheets } from "./workbookSheets";

self.onmessage = (event: MessageEvent<ArrayBuffer>) => {
  try {
    self.postMessage({ ok: true, sheets: workbookSheets(new Uint8Array(event.data)) });
  } catch (error) {
    self.postMessage({ ok: false, error: error instanceof Error ? error.message : "Failed to load file" });
  }
};
