// @vitest-environment node
import type { PagePicturesAnswer, PagePicturesRequest, PictureRequest } from "../../src/modules/dms/lib/pagePicturesProtocol";

type Client = typeof import("../../src/modules/dms/lib/pagePictures");
let drawPagePictures: Client["drawPagePictures"];
let warmPagePictures: Client["warmPagePictures"];

// A drawer that answers each page of a run on a later turn, as the real one does, and stops when asked.
class FakeDrawer extends EventTarget {
  static made: FakeDrawer[] = [];
  /** Pages of the document drawn; a run ends at the first page past them. */
  static documentPages = Infinity;
  runs: PictureRequest[] = [];
  stops: number[] = [];
  ended = false;
  constructor() {
    super();
    FakeDrawer.made.push(this);
  }
  postMessage(request: PagePicturesRequest) {
    if (request.kind === "stop") return void this.stops.push(request.id);
    this.runs.push(request);
    void this.answer(request);
  }
  private async answer({ id, pages, pixelsOf }: PictureRequest) {
    for (const page of pages.filter((page) => page <= FakeDrawer.documentPages)) {
      await new Promise((resolve) => setTimeout(resolve));
      if (this.ended || this.stops.includes(id)) return;
      const pixels = page === pixelsOf ? ({ close: () => undefined } as ImageBitmap) : undefined;
      this.send({ kind: "page", id, page, jpeg: new Blob([`page ${page}`]), pixels });
    }
    this.send({ kind: "end", id });
  }
  send(answer: PagePicturesAnswer) {
    if (!this.ended) this.dispatchEvent(new MessageEvent("message", { data: answer }));
  }
  fail() {
    this.dispatchEvent(new Event("error"));
  }
  terminate() {
    this.ended = true;
  }
}

const options = { scale: 2, quality: 0.9 };
const pdf = () => new Blob([new Uint8Array([1, 2, 3])]);

async function drain(run: ReturnType<Client["drawPagePictures"]>) {
  const seen: Array<{ page: number; text: string; pixels: boolean }> = [];
  for (let picture = await run.next(); picture; picture = await run.next()) seen.push({ page: picture.page, text: await picture.jpeg.text(), pixels: !!picture.pixels });
  return seen;
}

describe("the page-picture workers", () => {
  beforeEach(async () => {
    FakeDrawer.made = [];
    FakeDrawer.documentPages = Infinity;
    vi.stubGlobal("Worker", FakeDrawer);
    vi.resetModules();
    ({ drawPagePictures, warmPagePictures } = await import("../../src/modules/dms/lib/pagePictures"));
  });
  afterEach(() => vi.unstubAllGlobals());

  it.each([
    [[1, 2, 3, 4, 5], [[1, 3, 5], [2, 4]]],
    [[1], [[1]]],
    [[4, 5, 6], [[4, 6], [5]]],
  ])("hands pages %j over in order, dealt in turn to the drawers, the first with its pixels", async (pages, shares) => {
    const seen = await drain(drawPagePictures(pdf(), pages, options));
    expect(seen).toEqual(pages.map((page, k) => ({ page, text: `page ${page}`, pixels: k === 0 })));
    expect(FakeDrawer.made.map((drawer) => drawer.runs.map((run) => run.pages))).toEqual(shares.map((share) => [share]));
    expect(FakeDrawer.made.flatMap((drawer) => drawer.runs.map((run) => run.pixelsOf))).toEqual(shares.map(() => pages[0]));
  });

  it.each([1, 2, 3, 4])("asked for more pages than a document of %i has, hands over its pages and then ends", async (count) => {
    FakeDrawer.documentPages = count;
    const seen = await drain(drawPagePictures(pdf(), [1, 2, 3, 4, 5, 6], options));
    expect(seen.map((picture) => picture.page)).toEqual([1, 2, 3, 4].slice(0, count));
  });

  it("started ahead, the two drawers serve run after run", async () => {
    warmPagePictures();
    warmPagePictures();
    expect(FakeDrawer.made).toHaveLength(2);
    await drain(drawPagePictures(pdf(), [1, 2], options));
    await drain(drawPagePictures(pdf(), [1, 2, 3], options));
    expect(FakeDrawer.made).toHaveLength(2);
    expect(FakeDrawer.made.map((drawer) => drawer.runs.length)).toEqual([2, 2]);
  });

  it("a stopped run asks each drawer to stop and hands over nothing more", async () => {
    const run = drawPagePictures(pdf(), [1, 2, 3, 4], options);
    expect((await run.next())?.page).toBe(1);
    run.stop();
    expect(await run.next()).toBeNull();
    expect(FakeDrawer.made.map((drawer) => drawer.stops)).toEqual(FakeDrawer.made.map((drawer) => [drawer.runs[0].id]));
  });

  it("a drawing that fails fails its run; a drawer that breaks is replaced for the next run", async () => {
    const refused = drawPagePictures(pdf(), [1, 2], options);
    FakeDrawer.made[0].send({ kind: "failed", id: FakeDrawer.made[0].runs[0].id, error: "Invalid PDF structure" });
    await expect(refused.next()).rejects.toThrow("Invalid PDF structure");
    refused.stop();

    const broken = drawPagePictures(pdf(), [1, 2], options);
    FakeDrawer.made[1].fail();
    expect((await broken.next())?.page).toBe(1);
    await expect(broken.next()).rejects.toThrow("failed");
    expect(FakeDrawer.made.map((drawer) => drawer.ended)).toEqual([false, true]);

    expect((await drain(drawPagePictures(pdf(), [1, 2], options))).map((picture) => picture.page)).toEqual([1, 2]);
    expect(FakeDrawer.made).toHaveLength(3);
  });
});
