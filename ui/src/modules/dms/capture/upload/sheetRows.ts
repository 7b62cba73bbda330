// A workbook's sheets as string rows, read in a module worker that is ended after 15 s.
export const SHEET_TIME_LIMIT_MS = 15_000;

export interface SheetRows {
  name: string;
  rows: string[][];
}

type Answer = { ok: true; sheets: SheetRows[] } | { ok: false; error: string };

export function readSheetRows(bytes: ArrayBuffer, timeLimitMs = SHEET_TIME_LIMIT_MS): Promise<SheetRows[]> {
  return new Promise((resolve, reject) => {
    const worker = new Worker(new URL("./sheetRows.worker.ts", import.meta.url), { type: "module" });
    const finish = (settle: () => void) => {
      clearTimeout(timer);
      worker.terminate();
      settle();
    };
    const timer = setTimeout(() => finish(() => reject(new Error("the workbook took too long to read"))), timeLimitMs);
    worker.onmessage = (event: MessageEvent<Answer>) => {
      const answer = event.data;
      finish(() => (answer.ok ? resolve(answer.sheets) : reject(new Error(answer.error))));
    };
    worker.onerror = () => finish(() => reject(new Error("the workbook could not be read")));
    worker.postMessage(bytes, [bytes]);
  });
}
