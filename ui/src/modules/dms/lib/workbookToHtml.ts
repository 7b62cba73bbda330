// Converts a workbook in a Web Worker, stopped after 15 s.
import type { SheetHtml } from "./workbookSheets";

export const WORKBOOK_TIME_LIMIT_MS = 15_000;

type Answer = { ok: true; sheets: SheetHtml[] } | { ok: false; error: string };

export function workbookToHtml(bytes: ArrayBuffer, timeLimitMs = WORKBOOK_TIME_LIMIT_MS): Promise<SheetHtml[]> {
  return new Promise((resolve, reject) => {
    const worker = new Worker(new URL("./workbook.worker.ts", import.meta.url), { type: "module" });
    const timer = setTimeout(() => finish(() => reject(new Error("Failed to load file"))), timeLimitMs);
    function finish(settle: () => void) {
      clearTimeout(timer);
      worker.terminate();
      settle();
    }
    worker.onmessage = (event: MessageEvent<Answer>) => {
      const answer = event.data;
      finish(() => (answer.ok ? resolve(answer.sheets) : reject(new Error(answer.error || "Failed to load file"))));
    };
    worker.onerror = () => finish(() => reject(new Error("Failed to load file")));
    worker.postMessage(bytes, [bytes]);
  });
}
