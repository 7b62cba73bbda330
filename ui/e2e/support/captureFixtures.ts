// Generated inputs of the capture browser tests and benchmarks.
import type { Page } from "playwright-core";
import * as XLSX from "xlsx";

// Draws, in the page, a dark textured table with a white A4 sheet tilted on it and a black marker
// near the sheet's top-left corner; answers the JPEG and where the corners are.
export async function sceneOf(page: Page, width: number, height: number, blank = false) {
  return page.evaluate(
    ([w, h, empty]) => {
      const canvas = document.createElement("canvas");
      canvas.width = w;
      canvas.height = h;
      const ctx = canvas.getContext("2d")!;
      ctx.fillStyle = empty ? "#c8c8c8" : "#2b2622";
      ctx.fillRect(0, 0, w, h);
      let seed = 7;
      const random = () => ((seed = (seed * 16807) % 2147483647) / 2147483647);
      for (let i = 0; i < 4000 && !empty; i++) {
        ctx.fillStyle = `rgba(${60 + random() * 30},${50 + random() * 30},${40 + random() * 30},0.5)`;
        ctx.fillRect(random() * w, random() * h, 2 + random() * 6, 2 + random() * 6);
      }
      const s = w / 4000;
      const corners = [
        { x: 1250 * s, y: 380 * s },
        { x: 2850 * s, y: 520 * s },
        { x: 2700 * s, y: 2690 * s },
        { x: 1090 * s, y: 2560 * s },
      ];
      if (!empty) {
        ctx.fillStyle = "#f7f7f2";
        ctx.beginPath();
        corners.forEach((p, i) => (i === 0 ? ctx.moveTo(p.x, p.y) : ctx.lineTo(p.x, p.y)));
        ctx.closePath();
        ctx.fill();
        ctx.fillStyle = "#000";
        ctx.fillRect(1400 * s, 560 * s, 220 * s, 220 * s);
      }
      return { dataUrl: canvas.toDataURL("image/jpeg", 0.92), corners };
    },
    [width, height, blank] as const,
  );
}

/** The PDF file of the given objects, numbered from 1, the first the catalogue. */
function pdfOf(objects: readonly string[]): Buffer {
  let body = "%PDF-1.4\n";
  const offsets: number[] = [];
  objects.forEach((object, i) => {
    offsets.push(body.length);
    body += `${i + 1} 0 obj ${object} endobj\n`;
  });
  const xref = body.length;
  body += `xref\n0 ${objects.length + 1}\n0000000000 65535 f \n${offsets.map((o) => `${String(o).padStart(10, "0")} 00000 n \n`).join("")}`;
  body += `trailer << /Size ${objects.length + 1} /Root 1 0 R >>\nstartxref\n${xref}\n%%EOF`;
  return Buffer.from(body, "latin1");
}

/** A PDF of `count` A4 pages without a text layer: each page only a drawn bar, as a scan would be. */
export function scannedPdf(count: number): Buffer {
  const objects: string[] = ["<< /Type /Catalog /Pages 2 0 R >>", ""];
  const kids: string[] = [];
  for (let i = 0; i < count; i++) {
    const page = objects.length + 1;
    kids.push(`${page} 0 R`);
    const stream = `0 g 100 ${300 + i * 20} 395 40 re f`;
    objects.push(`<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents ${page + 1} 0 R >>`);
    objects.push(`<< /Length ${stream.length} >>\nstream\n${stream}\nendstream`);
  }
  objects[1] = `<< /Type /Pages /Kids [${kids.join(" ")}] /Count ${count} >>`;
  return pdfOf(objects);
}

/** A one-page PDF with a text layer holding `line`, padded with an unused stream to about `bytes` bytes. */
export function paddedTextPdf(line: string, bytes: number): Buffer {
  const text = `BT /F1 18 Tf 72 760 Td (${line}) Tj ET`;
  const padding = " ".repeat(Math.max(0, bytes - 1024));
  const objects = [
    "<< /Type /Catalog /Pages 2 0 R >>",
    "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 5 0 R >> >> /Contents 4 0 R >>",
    `<< /Length ${text.length} >>\nstream\n${text}\nendstream`,
    "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    `<< /Length ${padding.length} >>\nstream\n${padding}\nendstream`,
  ];
  return pdfOf(objects);
}

/** One sheet of `rows` × `columns`: texts and numbers in turn. */
export function numberedWorkbook(rows: number, columns: number): Buffer {
  const cells = Array.from({ length: rows }, (_, r) => Array.from({ length: columns }, (_, c) => (c % 2 === 0 ? `Article ${r}-${c}` : r * columns + c)));
  const book = XLSX.utils.book_new();
  XLSX.utils.book_append_sheet(book, XLSX.utils.aoa_to_sheet(cells), "Stock");
  return XLSX.write(book, { type: "buffer", bookType: "xlsx" }) as Buffer;
}
