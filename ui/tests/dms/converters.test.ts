import * as XLSX from "@e965/xlsx";
import { strFromU8, strToU8, unzipSync, zipSync } from "fflate";
import JSZip from "jszip";
import { MAX_UNPACK_BYTES, TooLargeError, unpackEntries, withinUnpackLimits } from "../../src/modules/dms/lib/rawLimits";
import { sanitizeHtml } from "../../src/modules/dms/lib/sanitizeHtml";
import { wordToHtml } from "../../src/modules/dms/lib/wordToHtml";
import { readWorkbook, workbookRows, workbookSheets } from "../../src/modules/dms/lib/workbookSheets";

const PIXEL = "data:image/png;base64,iVBORw0KGgo=";

describe("sanitizeHtml", () => {
  it.each([
    ["<p>a</p><script>alert(1)</script>", "<p>a</p>"],
    ['<p onclick="x()">a</p>', "<p>a</p>"],
    ['<a href="javascript:alert(1)">x</a>', "<a>x</a>"],
    ['<a href="data:text/html,hi">x</a>', "<a>x</a>"],
    ['<a href="https://example.dz/a" target="_top">x</a>', '<a href="https://example.dz/a">x</a>'],
    ['<a href="mailto:compta@example.dz">x</a>', '<a href="mailto:compta@example.dz">x</a>'],
    ['<img src="https://tracker.example/p.gif"><p>t</p>', "<p>t</p>"],
    [`<img src="${PIXEL}" srcset="https://x/y 2x">`, `<img src="${PIXEL}">`],
    ['<p style="position:fixed">s</p><style>p{}</style>', "<p>s</p>"],
    ["<table><tbody><tr><td>1</td></tr></tbody></table>", "<table><tbody><tr><td>1</td></tr></tbody></table>"],
    ['<iframe src="/"></iframe><object data="x"></object><embed src="x"><svg><script>1</script></svg><math></math>', ""],
    ['<form><input value="x"><button>b</button></form>', "b"],
    ["<h1>T</h1><ul><li><strong>b</strong></li></ul>", "<h1>T</h1><ul><li><strong>b</strong></li></ul>"],
    // Sound and video never come from an outside address, nor from a blob the document names.
    ['<p>a</p><video autoplay src="http://192.0.2.1/v.mp4"></video>', "<p>a</p>"],
    ['<audio autoplay src="https://192.0.2.1/a.mp3"></audio>', ""],
    ['<video controls><source src="http://192.0.2.1/v.webm"><track src="//192.0.2.1/t.vtt"></video>', '<video controls=""><track></video>'],
    ['<video poster="http://192.0.2.1/p.png" src="data:video/mp4;base64,AAAA"></video>', ""],
    ['<img src="blob:https://elsewhere.example/1">', ""],
    ['<audio controls src="data:audio/wav;base64,UklGRg=="></audio>', '<audio controls="" src="data:audio/wav;base64,UklGRg=="></audio>'],
  ])("%s → %s", (html, clean) => expect(sanitizeHtml(html)).toBe(clean));
});

async function zipOf(files: Record<string, string | Uint8Array>): Promise<Uint8Array> {
  const zip = new JSZip();
  for (const [name, content] of Object.entries(files)) zip.file(name, content);
  return zip.generateAsync({ type: "uint8array", compression: "DEFLATE" });
}

// Rewrites the unpacked size every header of the archive declares, as a zip bomb's directory lies.
function declaring(zip: Uint8Array, size: number): Uint8Array {
  const copy = zip.slice();
  const view = new DataView(copy.buffer);
  for (let at = 0; at + 4 <= copy.length; at++) {
    const signature = view.getUint32(at, true);
    if (signature === 0x04034b50) view.setUint32(at + 22, size, true);
    if (signature === 0x02014b50) view.setUint32(at + 24, size, true);
  }
  return copy;
}

describe("unpack limits", () => {
  const MB = 1024 * 1024;

  it("counts the bytes an archive really inflates to, whatever its headers declare", async () => {
    const bomb = declaring(await zipOf({ "word/document.xml": new Uint8Array(3 * MB), "small.txt": "ok" }), 1000);
    expect(() => unpackEntries(bomb, () => true, 2 * MB)).toThrow(TooLargeError);
    // An entry that is not asked for is not inflated, so it does not count.
    expect([...unpackEntries(bomb, (name) => name === "small.txt", 2 * MB).keys()]).toEqual(["small.txt"]);
  });

  it("refuses raw bytes over the cap and broken archives, and passes other formats as they are", async () => {
    expect(() => withinUnpackLimits(new Uint8Array(MAX_UNPACK_BYTES + 1))).toThrow("over 25 MB");
    const zip = await zipOf({ "a.txt": "x".repeat(5000) });
    expect(() => withinUnpackLimits(zip.subarray(0, 50))).toThrow();
    const csv = new TextEncoder().encode("date;libelle\n");
    expect(withinUnpackLimits(csv)).toBe(csv);
  });

  it("hands the reader the same entries packed without compression", async () => {
    const zip = await zipOf({ "a.txt": "x".repeat(5000), "d/b.txt": "é" });
    const repacked = await JSZip.loadAsync(withinUnpackLimits(zip));
    expect(await repacked.file("a.txt")!.async("string")).toBe("x".repeat(5000));
    expect(await repacked.file("d/b.txt")!.async("string")).toBe("é");
  });
});

const workbookOf = (sheets: Array<[string, XLSX.WorkSheet]>): Uint8Array => {
  const book = XLSX.utils.book_new();
  for (const [name, sheet] of sheets) XLSX.utils.book_append_sheet(book, sheet, name);
  return new Uint8Array(XLSX.write(book, { type: "array", bookType: "xlsx" }) as ArrayBuffer);
};

describe("workbookSheets", () => {
  it("reads every sheet in order as cell values", () => {
    const bytes = workbookOf(["Ventes", "Achats", "TVA"].map((name) => [name, XLSX.utils.aoa_to_sheet([["Mois", name], ["Mars", 1200]])]));
    const sheets = workbookSheets(bytes);
    expect(sheets.map((s) => s.name)).toEqual(["Ventes", "Achats", "TVA"]);
    expect(sheets[2]!.table!.rows).toEqual([["Mois", "TVA"], ["Mars", "1200"]]);
  });

  it("keeps every cell's text as text: quotes and markup stay in their cell", () => {
    const hostile = '"><video autoplay src="http://192.0.2.1/v.mp4"></video><img src=x onerror=alert(1)>';
    const sheet = XLSX.utils.aoa_to_sheet([["Désignation", "Qté"], ['Cable HDMI "2 m"', 3], [hostile, 1]]);
    const [only] = workbookSheets(workbookOf([["Stock", sheet]]));
    expect(only!.table!.rows).toEqual([["Désignation", "Qté"], ['Cable HDMI "2 m"', "3"], [hostile, "1"]]);
  });

  it("applies each cell's number format and gives merges and widths from the sheet's first used cell", () => {
    const sheet = XLSX.utils.sheet_add_aoa(XLSX.utils.aoa_to_sheet([]), [["Bilan", "", ""], ["Montant", 1234.5, 46096]], { origin: "B2" });
    sheet["!ref"] = "B2:D3";
    sheet["C3"]!.z = "#,##0.00";
    sheet["D3"]!.z = "dd/mm/yyyy";
    sheet["!merges"] = [XLSX.utils.decode_range("B2:D2")];
    sheet["!cols"] = [{ wpx: 20 }, { wpx: 120 }];
    const table = workbookSheets(workbookOf([["Bilan", sheet]]))[0]!.table!;
    expect(table.rows).toEqual([["Bilan", "", ""], ["Montant", "1,234.50", "15/03/2026"]]);
    expect(table.merges).toEqual([{ row: 0, col: 0, rows: 1, cols: 3 }]);
    expect(table.widths[0]).toBe(120);
  });

  it("reads with a SheetJS build that leaves every object as it was when a comment points at __proto__", () => {
    const sheet = XLSX.utils.aoa_to_sheet([["Note"]]);
    sheet["A1"]!.c = Object.assign([{ a: "x", t: "pollué" }], { hidden: true });
    const files = unzipSync(workbookOf([["S", sheet]]));
    files["xl/comments1.xml"] = strToU8(strFromU8(files["xl/comments1.xml"]!).replace('ref="A1"', 'ref="__proto__"'));
    try {
      // Sparse sheets are where older builds put the comment on Object.prototype.
      readWorkbook(zipSync(files), { dense: false });
      expect(Object.prototype).not.toHaveProperty("c");
    } finally {
      delete (Object.prototype as { c?: unknown }).c;
    }
  });
});

describe("workbookRows", () => {
  it("gives displayed text rows without blank rows", () => {
    const sheet = XLSX.utils.aoa_to_sheet([["Compte", "Solde"], [], ["411", 25]]);
    expect(workbookRows(workbookOf([["TB", sheet]]))).toEqual([{ name: "TB", rows: [["Compte", "Solde"], ["411", "25"]] }]);
  });
});

describe("wordToHtml", () => {
  it("turns a Word document into HTML that the sanitiser keeps readable", async () => {
    const body =
      '<w:p><w:pPr><w:pStyle w:val="Heading1"/></w:pPr><w:r><w:t>Contrat</w:t></w:r></w:p>' +
      '<w:p><w:hyperlink r:id="rId9"><w:r><w:t>cliquer</w:t></w:r></w:hyperlink></w:p>' +
      "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>Montant</w:t></w:r></w:p></w:tc></w:tr></w:tbl>";
    const docx = await zipOf({
      "[Content_Types].xml":
        '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>',
      "_rels/.rels":
        '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>',
      "word/_rels/document.xml.rels":
        '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId9" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink" Target="javascript:alert(1)" TargetMode="External"/></Relationships>',
      "word/document.xml": `<?xml version="1.0"?><w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><w:body>${body}</w:body></w:document>`,
    });
    const html = sanitizeHtml(await wordToHtml(docx.buffer.slice(docx.byteOffset, docx.byteOffset + docx.byteLength) as ArrayBuffer));
    expect(html).toContain("<h1>Contrat</h1>");
    expect(html).toContain("<td><p>Montant</p></td>");
    expect(html).toContain("<a>cliquer</a>");
    expect(html).not.toContain("javascript");
  });
});
