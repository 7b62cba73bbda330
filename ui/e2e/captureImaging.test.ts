import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { ImagingLab } from "./lab/imaging";
import { startApp, type App } from "./support/app";
import { sceneOf } from "./support/captureFixtures";

type LabWindow = { lab: ImagingLab; cv?: { Mat?: unknown; HEAPU8?: Uint8Array } };

// One A4 page (595 × 842 points) with a black bar across its middle.
const A4_PDF = [
  "%PDF-1.4",
  "1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj",
  "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj",
  "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R >> endobj",
  "4 0 obj << /Length 26 >> stream",
  "0 g 100 400 395 40 re f",
  "endstream endobj",
  "trailer << /Root 1 0 R >>",
  "%%EOF",
].join("\n");

describe("imaging in the browser", () => {
  let app: App;
  beforeAll(async () => {
    app = await startApp();
    await app.page.goto(`${app.appUrl}/e2e/lab/imaging.html`);
    await app.page.waitForFunction(() => typeof (window as unknown as LabWindow).cv?.Mat === "function", null, { timeout: 30_000 });
  });
  afterAll(async () => {
    await app?.close();
  });

  it("makes scaled JPEG previews and a 20 × 20 thumbnail of a photo, releasing every object URL", async () => {
    const result = await app.page.evaluate(async () => {
      const { lab } = window as unknown as LabWindow;
      const canvas = document.createElement("canvas");
      canvas.width = 1200;
      canvas.height = 900;
      const ctx = canvas.getContext("2d")!;
      ctx.fillStyle = "#3366aa";
      ctx.fillRect(0, 0, 1200, 900);
      const blob = await new Promise<Blob>((done) => canvas.toBlob((b) => done(b!), "image/jpeg", 0.9));
      const live = new Set<string>();
      const create = URL.createObjectURL.bind(URL);
      const revoke = URL.revokeObjectURL.bind(URL);
      URL.createObjectURL = (object: Blob | MediaSource) => {
        const url = create(object);
        live.add(url);
        return url;
      };
      URL.revokeObjectURL = (url: string) => {
        live.delete(url);
        revoke(url);
      };
      const set = await lab.generatePreviews(new File([blob], "photo.jpg", { type: "image/jpeg" }));
      URL.createObjectURL = create;
      URL.revokeObjectURL = revoke;
      const sizes: Record<string, [number, number, string]> = {};
      for (const [key, part] of Object.entries(set.blobs)) {
        const bitmap = await createImageBitmap(part!);
        sizes[key] = [bitmap.width, bitmap.height, part!.type];
      }
      const thumb = set.thumb_b64 ? await createImageBitmap(await (await fetch(set.thumb_b64)).blob()) : null;
      return { sizes, thumb: thumb && [thumb.width, thumb.height], png: set.thumb_b64?.startsWith("data:image/png"), live: live.size };
    });
    expect(result.sizes).toEqual({
      sm: [300, 225, "image/jpeg"],
      md: [800, 600, "image/jpeg"],
      lg: [1200, 900, "image/jpeg"],
      xl: [1200, 900, "image/jpeg"],
    });
    expect(result.thumb).toEqual([20, 20]);
    expect(result.png).toBe(true);
    expect(result.live).toBe(0);
  });

  it("renders page 1 of an A4 PDF at each width on white, and gives a broken one its red cards", async () => {
    const result = await app.page.evaluate(async (pdfText) => {
      const { lab } = window as unknown as LabWindow;
      const describe = async (file: File) => {
        const set = await lab.generatePreviews(file);
        const out: Record<string, number[]> = {};
        for (const [key, part] of Object.entries(set.blobs)) {
          const bitmap = await createImageBitmap(part!);
          const canvas = document.createElement("canvas");
          canvas.width = bitmap.width;
          canvas.height = bitmap.height;
          const ctx = canvas.getContext("2d")!;
          ctx.drawImage(bitmap, 0, 0);
          // a corner pixel, and the middle of the tile (or of the page)
          out[key] = [bitmap.width, bitmap.height, ...ctx.getImageData(2, 2, 1, 1).data.slice(0, 3), ...ctx.getImageData(Math.round(bitmap.width * 0.2), Math.round(bitmap.height * 0.2), 1, 1).data.slice(0, 3)];
        }
        let thumb: number[] | null = null;
        if (set.thumb_b64) {
          const bitmap = await createImageBitmap(await (await fetch(set.thumb_b64)).blob());
          const canvas = document.createElement("canvas");
          canvas.width = 20;
          canvas.height = 20;
          const ctx = canvas.getContext("2d")!;
          ctx.drawImage(bitmap, 0, 0);
          thumb = [bitmap.width, bitmap.height, ...ctx.getImageData(1, 1, 1, 1).data.slice(0, 3)];
        }
        return { out, thumb };
      };
      return {
        page: await describe(new File([pdfText], "a4.pdf", { type: "application/pdf" })),
        broken: await describe(new File(["%PDF-1.4 this is not a document"], "broken.pdf", { type: "application/pdf" })),
      };
    }, A4_PDF);
    const near = (values: number[], rgb: number[]) => values.every((v, i) => Math.abs(v - rgb[i]) <= 12);
    expect(Object.fromEntries(Object.entries(result.page.out).map(([key, v]) => [key, v[0]]))).toEqual({ sm: 300, md: 800, lg: 1500, xl: 2500 });
    expect(result.page.out.sm[1]).toBe(Math.round((842 * 300) / 595));
    for (const v of Object.values(result.page.out)) expect(near(v.slice(2, 5), [255, 255, 255])).toBe(true);
    expect(result.page.thumb?.slice(0, 2)).toEqual([20, 20]);

    expect(Object.keys(result.broken.out)).toEqual(["sm", "md", "lg", "xl"]);
    expect(result.broken.out.sm.slice(0, 2)).toEqual([300, 330]);
    // white margin, pink tile
    expect(near(result.broken.out.sm.slice(2, 5), [255, 255, 255])).toBe(true);
    expect(near(result.broken.out.sm.slice(5, 8), [0xfe, 0xe2, 0xe2])).toBe(true);
    expect(result.broken.thumb).not.toBeNull();
    expect(near(result.broken.thumb!.slice(2, 5), [0xfe, 0xe2, 0xe2])).toBe(true);
  });

  it("finds a tilted sheet in a 12 MP photo and straightens it upright, marker top-left", async () => {
    const scene = await sceneOf(app.page, 4000, 3000);
    const found = await app.page.evaluate(async ({ dataUrl }) => {
      const { lab } = window as unknown as LabWindow;
      const corners = await lab.detectDocumentCorners(dataUrl);
      if (!corners) return null;
      const warped = await lab.warpDocument(dataUrl, corners);
      const image = await createImageBitmap(await (await fetch(warped)).blob());
      const canvas = document.createElement("canvas");
      canvas.width = image.width;
      canvas.height = image.height;
      const ctx = canvas.getContext("2d")!;
      ctx.drawImage(image, 0, 0);
      const lum = (fx: number, fy: number) => {
        const [r, g, b] = ctx.getImageData(Math.round(image.width * fx), Math.round(image.height * fy), 1, 1).data;
        return (r + g + b) / 3;
      };
      return { corners, width: image.width, height: image.height, marker: lum(0.16, 0.12), mirrored: lum(0.84, 0.12), bottom: lum(0.16, 0.88) };
    }, scene);
    expect(found).not.toBeNull();
    const diagonal = Math.hypot(4000, 3000);
    found!.corners.forEach((corner, i) => {
      expect(Math.hypot(corner.x - scene.corners[i].x, corner.y - scene.corners[i].y)).toBeLessThan(diagonal * 0.01);
    });
    expect(found!.height).toBeGreaterThan(found!.width);
    expect(found!.marker).toBeLessThan(60);
    expect(found!.mirrored).toBeGreaterThan(200);
    expect(found!.bottom).toBeGreaterThan(200);
  });

  it("finds nothing in a blank picture", async () => {
    const scene = await sceneOf(app.page, 1600, 1200, true);
    expect(await app.page.evaluate(({ dataUrl }) => (window as unknown as LabWindow).lab.detectDocumentCorners(dataUrl), scene)).toBeNull();
  });

  it("takes a small four-sided mark printed on a page filling the photo for no page", async () => {
    const found = await app.page.evaluate(() => {
      const canvas = document.createElement("canvas");
      canvas.width = 1600;
      canvas.height = 1200;
      const ctx = canvas.getContext("2d")!;
      ctx.fillStyle = "#f4f4ef";
      ctx.fillRect(0, 0, 1600, 1200);
      ctx.fillStyle = "#111";
      ctx.fillRect(300, 260, 240, 240);
      return (window as unknown as LabWindow).lab.detectDocumentCorners(canvas.toDataURL("image/jpeg", 0.92));
    });
    expect(found).toBeNull();
  });

  it("warps without OpenCV within a few levels of OpenCV's own result", async () => {
    const scene = await sceneOf(app.page, 1600, 1200);
    const diff = await app.page.evaluate(async ({ dataUrl, corners }) => {
      const { lab } = window as unknown as LabWindow;
      const pixels = async (url: string) => {
        const image = await createImageBitmap(await (await fetch(url)).blob());
        const canvas = document.createElement("canvas");
        canvas.width = image.width;
        canvas.height = image.height;
        const ctx = canvas.getContext("2d")!;
        ctx.drawImage(image, 0, 0);
        return ctx.getImageData(0, 0, image.width, image.height);
      };
      const quad = corners as Parameters<ImagingLab["warpDocument"]>[1];
      const withCv = await pixels(await lab.warpDocument(dataUrl, quad));
      const held = (window as unknown as LabWindow).cv;
      delete (window as unknown as LabWindow).cv;
      const plain = await pixels(await lab.warpDocument(dataUrl, quad));
      (window as unknown as LabWindow).cv = held;
      if (withCv.width !== plain.width || withCv.height !== plain.height) return { size: [withCv.width, withCv.height, plain.width, plain.height] };
      let sum = 0;
      for (let i = 0; i < plain.data.length; i++) sum += Math.abs(plain.data[i] - withCv.data[i]);
      return { mean: sum / plain.data.length };
    }, scene);
    expect(diff.size).toBeUndefined();
    expect(diff.mean).toBeLessThanOrEqual(3);
  });

  it("computes each filter on pixels within ±2 of the canvas's own", async () => {
    const worst = await app.page.evaluate(async () => {
      const { lab } = window as unknown as LabWindow;
      const source = document.createElement("canvas");
      source.width = 64;
      source.height = 64;
      const ctx = source.getContext("2d")!;
      for (let y = 0; y < 64; y++)
        for (let x = 0; x < 64; x++) {
          ctx.fillStyle = `rgb(${x * 4},${y * 4},${(x * y) % 256})`;
          ctx.fillRect(x, y, 1, 1);
        }
      const read = (canvas: HTMLCanvasElement) => canvas.getContext("2d")!.getImageData(0, 0, 64, 64).data;
      const out: Record<string, number> = { native: lab.canvasFilterWorks() ? 1 : 0 };
      for (const css of ["grayscale(1)", "sepia(.75)", "contrast(1.5) brightness(1.05)", "saturate(1.8) contrast(1.1)"]) {
        const native = read(lab.drawTransformed(source, 64, 64, 0, false, css));
        const mine = new Uint8ClampedArray(read(source));
        lab.filterPixels(mine, css);
        let max = 0;
        for (let i = 0; i < mine.length; i++) max = Math.max(max, Math.abs(mine[i] - native[i]));
        out[css] = max;
      }
      return out;
    });
    expect(worst).toEqual({
      native: 1,
      "grayscale(1)": expect.toSatisfy((n: number) => n <= 2),
      "sepia(.75)": expect.toSatisfy((n: number) => n <= 2),
      "contrast(1.5) brightness(1.05)": expect.toSatisfy((n: number) => n <= 2),
      "saturate(1.8) contrast(1.1)": expect.toSatisfy((n: number) => n <= 2),
    });
  });

  it("leaves the OpenCV heap where it was after ten detections", async () => {
    const scene = await sceneOf(app.page, 2000, 1500);
    const heap = await app.page.evaluate(async ({ dataUrl }) => {
      const { lab, cv } = window as unknown as LabWindow;
      await lab.detectDocumentCorners(dataUrl);
      const before = cv!.HEAPU8!.length;
      for (let i = 0; i < 10; i++) await lab.detectDocumentCorners(dataUrl);
      return [before, cv!.HEAPU8!.length];
    }, scene);
    expect(heap[1]).toBe(heap[0]);
  });

  it("draws PDF pages in the page-picture workers exactly as the page draws them", async () => {
    // Two pages: a bar and a line of text in a standard font, then the bar lower down.
    const pages = ["0 g 100 400 395 40 re f BT /F1 28 Tf 100 600 Td (Facture 12) Tj ET", "0 g 100 200 395 40 re f"];
    const objects = [
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
      ...pages.map((_, i) => `<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 7 0 R >> >> /Contents ${5 + i} 0 R >>`),
      ...pages.map((stream) => `<< /Length ${stream.length} >> stream\n${stream}\nendstream`),
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    ];
    const pdf = ["%PDF-1.4", ...objects.map((object, i) => `${i + 1} 0 obj ${object} endobj`), "trailer << /Root 1 0 R >>", "%%EOF"].join("\n");
    const result = await app.page.evaluate(async (text) => {
      const { lab } = window as unknown as LabWindow;
      const bytes = () => new TextEncoder().encode(text).buffer as ArrayBuffer;
      const hex = async (blob: Blob) => [...new Uint8Array(await blob.arrayBuffer())].map((b) => b.toString(16).padStart(2, "0")).join("");
      const run = lab.drawPagePictures(new Blob([bytes()]), [1, 2], { scale: 2, quality: 0.9 });
      const drawn = [];
      for (let picture = await run.next(); picture; picture = await run.next()) drawn.push({ page: picture.page, jpeg: await hex(picture.jpeg), pixels: picture.pixels && [picture.pixels.width, picture.pixels.height] });
      const doc = await lab.openPdf(bytes());
      const onPage = [];
      for (const n of [1, 2]) {
        const canvas = document.createElement("canvas");
        await doc.renderPage(n, canvas, 2 / devicePixelRatio);
        onPage.push({ jpeg: await hex(await new Promise<Blob>((resolve) => canvas.toBlob((blob) => resolve(blob!), "image/jpeg", 0.9))), size: [canvas.width, canvas.height] });
      }
      await doc.close();
      return { drawn, onPage };
    }, pdf);
    expect(result.drawn.map((picture) => picture.page)).toEqual([1, 2]);
    expect(result.drawn.map((picture) => picture.pixels)).toEqual([[1190, 1684], undefined]);
    expect(result.onPage.map((picture) => picture.size)).toEqual([[1190, 1684], [1190, 1684]]);
    expect(result.drawn.map((picture) => picture.jpeg)).toEqual(result.onPage.map((picture) => picture.jpeg));
  });

  it("reads English and French lines of a rendered page", async () => {
    const lines = ["Invoice number 2024-117 for office supplies", "Facture réglée à Sétif le 12 décembre", "Montant total : 45 800,00 DZD hors taxes"];
    const text = await app.page.evaluate(async (rows) => {
      await document.fonts.ready;
      const canvas = document.createElement("canvas");
      canvas.width = 1400;
      canvas.height = 100 + rows.length * 70;
      const ctx = canvas.getContext("2d")!;
      ctx.fillStyle = "#fff";
      ctx.fillRect(0, 0, canvas.width, canvas.height);
      ctx.fillStyle = "#111";
      ctx.font = "36px 'DejaVu Sans', sans-serif";
      rows.forEach((row, i) => ctx.fillText(row, 40, 80 + i * 70));
      return (await (window as unknown as LabWindow).lab.recognizeText(canvas.toDataURL("image/png"))).text;
    }, lines);
    const expected = lines.join("\n");
    expect(characterErrorRate(text, expected)).toBeLessThanOrEqual(0.03);
  }, 120_000);
});

function characterErrorRate(got: string, want: string): number {
  const a = got.replace(/\s+/g, " ").trim();
  const b = want.replace(/\s+/g, " ").trim();
  let previous = Array.from({ length: b.length + 1 }, (_, j) => j);
  for (let i = 1; i <= a.length; i++) {
    const row = [i];
    for (let j = 1; j <= b.length; j++) row[j] = Math.min(previous[j] + 1, row[j - 1] + 1, previous[j - 1] + (a[i - 1] === b[j - 1] ? 0 : 1));
    previous = row;
  }
  return previous[b.length] / b.length;
}
