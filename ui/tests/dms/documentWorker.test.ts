// @vitest-environment node
import * as XLSX from "@e965/xlsx";
import { answerOf, type DocumentAnswer, type DocumentRequest } from "../../src/modules/dms/lib/documentJobs";
import { DOCUMENT_TIME_LIMIT_MS } from "../../src/modules/dms/lib/documentWorker";

type Client = typeof import("../../src/modules/dms/lib/documentWorker");
let readSheets: Client["readSheets"];
let readSheetRows: Client["readSheetRows"];
let warmDocumentWorker: Client["warmDocumentWorker"];

// A worker that runs the real jobs in this thread; the next `stuck` files never get an answer.
class FakeWorker extends EventTarget {
  static made: FakeWorker[] = [];
  static stuck = 0;
  ended = false;
  constructor() {
    super();
    FakeWorker.made.push(this);
  }
  postMessage(request: DocumentRequest) {
    if (FakeWorker.stuck > 0) return void (FakeWorker.stuck -= 1);
    void answerOf(request).then((answer: DocumentAnswer) => {
      if (!this.ended) this.dispatchEvent(new MessageEvent("message", { data: answer }));
    });
  }
  terminate() {
    this.ended = true;
  }
}

const workbook = (): ArrayBuffer => {
  const book = XLSX.utils.book_new();
  XLSX.utils.book_append_sheet(book, XLSX.utils.aoa_to_sheet([["Compte", "Solde"], ["411", 25]]), "TB");
  return XLSX.write(book, { type: "array", bookType: "xlsx" }) as ArrayBuffer;
};
const garbage = () => new Uint8Array([0x50, 0x4b, 0x03, 0x04, 1, 2, 3]).buffer;
const live = () => FakeWorker.made.filter((worker) => !worker.ended);

describe("the document worker", () => {
  beforeEach(async () => {
    FakeWorker.made = [];
    FakeWorker.stuck = 0;
    vi.stubGlobal("Worker", FakeWorker);
    // Each case starts with no worker yet.
    vi.resetModules();
    ({ readSheets, readSheetRows, warmDocumentWorker } = await import("../../src/modules/dms/lib/documentWorker"));
  });
  afterEach(() => {
    vi.useRealTimers();
    vi.unstubAllGlobals();
  });

  it("reads file after file in one worker, and starts a fresh one after a failure", async () => {
    const [first, second] = await Promise.all([readSheets(workbook()), readSheetRows(workbook())]);
    expect(first[0]!.table!.rows).toEqual([["Compte", "Solde"], ["411", "25"]]);
    expect(second).toEqual([{ name: "TB", rows: [["Compte", "Solde"], ["411", "25"]] }]);
    await expect(readSheets(garbage())).rejects.toThrow();
    expect(FakeWorker.made).toHaveLength(1);
    expect(live()).toHaveLength(0);
    await readSheets(workbook());
    expect(FakeWorker.made).toHaveLength(2);
    expect(live()).toHaveLength(1);
  });

  it("started ahead, the worker reads the first file; started again, it is still the one worker", async () => {
    warmDocumentWorker();
    expect(FakeWorker.made).toHaveLength(1);
    await readSheets(workbook());
    warmDocumentWorker();
    expect(FakeWorker.made).toHaveLength(1);
    await expect(readSheets(garbage())).rejects.toThrow();
    warmDocumentWorker();
    expect(FakeWorker.made).toHaveLength(2);
    expect(live()).toHaveLength(1);
  });

  it("ends the worker of a file past the time limit, and the next file still reads", async () => {
    await readSheets(workbook());
    vi.useFakeTimers();
    FakeWorker.stuck = 1;
    const late = readSheets(workbook());
    const next = readSheets(workbook());
    await vi.advanceTimersByTimeAsync(DOCUMENT_TIME_LIMIT_MS);
    await expect(late).rejects.toThrow("took too long");
    vi.useRealTimers();
    await expect(next).resolves.toHaveLength(1);
    expect(FakeWorker.made.map((worker) => worker.ended)).toEqual([true, false]);
  });

  it("stops reading when the reader leaves: a queued file is dropped, the running one ends its worker", async () => {
    FakeWorker.stuck = 1;
    const running = new AbortController();
    const queued = new AbortController();
    const first = readSheets(workbook(), { signal: running.signal });
    const second = readSheets(workbook(), { signal: queued.signal });
    await vi.waitFor(() => expect(FakeWorker.made).toHaveLength(1));
    queued.abort();
    running.abort();
    await expect(first).rejects.toThrow("The reader left");
    await expect(second).rejects.toThrow("The reader left");
    expect(FakeWorker.made).toHaveLength(1);
    expect(live()).toHaveLength(0);
  });
});
